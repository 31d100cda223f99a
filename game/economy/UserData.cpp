/*
 * Keeps the player's progress numbers in static fields and mirrors each one to a key in Prefs.
 * Getters go through ReadThrough, which refreshes the field from the store; setters go through
 * WriteThrough, which updates the field, hands the value to Prefs and saves unless a hold is on.
 * Product levels take the same path once two parallel switches have turned an ItemType into its
 * field and its key. One hold flag covers the writes of all keys: HoldFlushUntilPayment raises it,
 * and UpdateCurrency or ResetCache lowers it.
 */
#include "game/economy/UserData.h"

#include "game/economy/Prefs.h"

namespace game {

int UserData::ReadThrough(const char* key, int& cached) {
    // The field is both target and fallback: while the key is missing it stays as it is, so a
    // fresh store gives level 1 and balance 0.
    if (Prefs::HasKey(key)) cached = Prefs::GetInt(key, cached);
    return cached;
}

void UserData::WriteThrough(const char* key, int& cached, int value) {
    // value is a copy, so a caller may pass the cached field itself, as UpdateCurrency does.
    cached = value;
    Prefs::SetInt(key, value);
    // SetInt has run either way; a hold only puts off Save, and it does so for every key.
    if (!_flushHeld) Prefs::Save();
}

int UserData::GetCurrency() { return ReadThrough(_currencyKey, _currency); }

void UserData::UpdateCurrency(int amount, bool b) {
    // Refreshes the field before adding to it. With 50 stored and 0 still cached, an amount of -20
    // gives 30; without this call it would give -20.
    GetCurrency();
    _currency += amount;
    if (b) _currency = 0;
    // Must come before the write, or the balance would skip Save too and the held values would
    // stay unsaved.
    _flushHeld = false;
    WriteThrough(_currencyKey, _currency, _currency);
    // Raised last, so a handler that calls GetCurrency already sees the new balance.
    OnCurrencyChanged.Raise(amount);
}

int UserData::GetLevel() { return ReadThrough(_currentLevelKey, _currentLevel); }

void UserData::SetNextLevel() {
    // The + 1 below works on the field, so it has to be current: with 4 stored and 1 cached the
    // result is 5, not 2.
    GetLevel();
    WriteThrough(_currentLevelKey, _currentLevel, _currentLevel + 1);
}

int UserData::GetPlayerCapacityUpgradeTime() { return ReadThrough(_playerCapacityInt, _playerCapacityUpgradeTime); }
void UserData::SetPlayerCapacityUpgradeTime(int i) { WriteThrough(_playerCapacityInt, _playerCapacityUpgradeTime, i); }

int UserData::GetPlayerMoveSpeedUpgradeTime() { return ReadThrough(_playerMovespeedInt, _playerMoveSpeedUpgradeTime); }
void UserData::SetPlayerMoveSpeedUpgradeTime(int i) {
    WriteThrough(_playerMovespeedInt, _playerMoveSpeedUpgradeTime, i);
}

int UserData::GetSpidiEmployeeCapacityUpgradeTime() {
    return ReadThrough(_spidiemployeeCapacityInt, _spidiemployeeCapacityUpgradeTime);
}
void UserData::SetSpidiEmployeeCapacityUpgradeTime(int i) {
    WriteThrough(_spidiemployeeCapacityInt, _spidiemployeeCapacityUpgradeTime, i);
}

int UserData::GetSpidiEmployeeMoveSpeedUpgradeTime() {
    return ReadThrough(_spidiemployeeMovespeedInt, _spidiemployeeMoveSpeedUpgradeTime);
}
void UserData::SetSpidiEmployeeMoveSpeedUpgradeTime(int i) {
    WriteThrough(_spidiemployeeMovespeedInt, _spidiemployeeMoveSpeedUpgradeTime, i);
}

int UserData::GetBatmanEmployeeCapacityUpgradeTime() {
    return ReadThrough(_batmanemployeeCapacityInt, _batmanemployeeCapacityUpgradeTime);
}
void UserData::SetBatmanEmployeeCapacityUpgradeTime(int i) {
    WriteThrough(_batmanemployeeCapacityInt, _batmanemployeeCapacityUpgradeTime, i);
}

int UserData::GetBatmanEmployeeMoveSpeedUpgradeTime() {
    return ReadThrough(_batmanemployeeMovespeedInt, _batmanemployeeMoveSpeedUpgradeTime);
}
void UserData::SetBatmanEmployeeMoveSpeedUpgradeTime(int i) {
    WriteThrough(_batmanemployeeMovespeedInt, _batmanemployeeMoveSpeedUpgradeTime, i);
}

int UserData::GetIronEmployeeCapacityUpgradeTime() {
    return ReadThrough(_ironmanemployeeCapacityInt, _ironmanemployeeCapacityUpgradeTime);
}
void UserData::SetIronEmployeeCapacityUpgradeTime(int i) {
    WriteThrough(_ironmanemployeeCapacityInt, _ironmanemployeeCapacityUpgradeTime, i);
}

int UserData::GetIronEmployeeMoveSpeedUpgradeTime() {
    return ReadThrough(_ironmanemployeeMovespeedInt, _ironmanemployeeMoveSpeedUpgradeTime);
}
void UserData::SetIronmanEmployeeMoveSpeedUpgradeTime(int i) {
    WriteThrough(_ironmanemployeeMovespeedInt, _ironmanemployeeMoveSpeedUpgradeTime, i);
}

// Hands out the field's address so that one getter and one setter serve all nine kinds. Its cases
// must match those of ItemLevelKey, because callers test only this result for nullptr.
int* UserData::ItemLevelField(ItemType itemType) {
    switch (itemType) {
        case ItemType::ComicSpider: return &_spidiComicUpgradeTime;
        case ItemType::FigureSpider: return &_spidiFigureUpgradeTime;
        case ItemType::FigureDrOctopus: return &_drOctopusFigueUpgradeTime;
        case ItemType::ComicBatman: return &_batmanComicUpgradeTime;
        case ItemType::FigureBatman: return &_batmanFigureUpgradeTime;
        case ItemType::FigureJoker: return &_jokerFigueUpgradeTime;
        case ItemType::ComicIron: return &_ironComicUpgradeTime;
        case ItemType::FigureIron: return &_ironFigureUpgradeTime;
        case ItemType::FigureDoom: return &_drDoomFigueUpgradeTime;
        default: return nullptr;
    }
}

const char* UserData::ItemLevelKey(ItemType itemType) {
    switch (itemType) {
        case ItemType::ComicSpider: return _spidicomicItemInt;
        case ItemType::FigureSpider: return _spidifigureItemInt;
        case ItemType::FigureDrOctopus: return _drOctopusFigureItemInt;
        case ItemType::ComicBatman: return _batmancomicItemInt;
        case ItemType::FigureBatman: return _batmanfigureItemInt;
        case ItemType::FigureJoker: return _jokerFigureItemInt;
        case ItemType::ComicIron: return _ironcomicItemInt;
        case ItemType::FigureIron: return _ironfigureItemInt;
        case ItemType::FigureDoom: return _drDoomFigureItemInt;
        default: return nullptr;
    }
}

int UserData::GetItemUpgradeTime(ItemType itemType) {
    int* field = ItemLevelField(itemType);
    return field ? ReadThrough(ItemLevelKey(itemType), *field) : 0;
}

void UserData::SetItemUpgradeTime(ItemType itemType, int i) {
    if (int* field = ItemLevelField(itemType)) WriteThrough(ItemLevelKey(itemType), *field, i);
}

// Because the store keeps its values, the next getter call brings a stored number back; only keys
// that are missing there show these initial values.
void UserData::ResetCache() {
    _flushHeld = false;
    _currentLevel = 1;
    _currency = 0;
    _playerCapacityUpgradeTime = 0;
    _playerMoveSpeedUpgradeTime = 0;
    _spidiemployeeCapacityUpgradeTime = 0;
    _spidiemployeeMoveSpeedUpgradeTime = 0;
    _batmanemployeeCapacityUpgradeTime = 0;
    _batmanemployeeMoveSpeedUpgradeTime = 0;
    _ironmanemployeeCapacityUpgradeTime = 0;
    _ironmanemployeeMoveSpeedUpgradeTime = 0;
    // Relies on ItemType numbering the nine kinds 1 to 9 without a gap: the pointer is used
    // unchecked, and a value missing from the switch would give nullptr. A tenth kind needs a
    // higher limit here.
    for (int kind = 1; kind <= 9; ++kind) *ItemLevelField(static_cast<ItemType>(kind)) = 0;
}

}  // namespace game
