#pragma once
#include <functional>

#include "engine/schedule/Event.h"
#include "game/core/ItemType.h"

namespace game {

using CurrencyChangeHandler = std::function<void(int amount)>;

// The player's global progress: balance, level, the player's and the three employee
// groups' upgrade levels and every product kind's price level. Each value is cached here
// and mirrored to the persistent store under a fixed key; reads refresh from the store,
// writes go through to it and are flushed at once.
class UserData {
public:
    UserData() = delete;

    // Raised by UpdateCurrency with the change passed in, not the new balance.
    static inline engine::Event<int> OnCurrencyChanged;

    // Base price units; a product sells for its unit times (price level + 1).
    static inline int Comic = 1;
    static inline int Figure = 2;
    static inline int Figure2 = 3;

    static int GetCurrency();
    // Adds amount (b: reset to 0 instead), saves, and raises OnCurrencyChanged(amount).
    static void UpdateCurrency(int amount, bool b);
    // The next level writes wait unflushed for the payment: UpdateCurrency flushes them
    // together with the balance, in one transaction, and ends the wait.
    static void HoldFlushUntilPayment() { _flushHeld = true; }
    static int GetLevel();
    static void SetNextLevel();

    static int GetPlayerCapacityUpgradeTime();
    static void SetPlayerCapacityUpgradeTime(int i);
    static int GetPlayerMoveSpeedUpgradeTime();
    static void SetPlayerMoveSpeedUpgradeTime(int i);
    static int GetSpidiEmployeeCapacityUpgradeTime();
    static void SetSpidiEmployeeCapacityUpgradeTime(int i);
    static int GetSpidiEmployeeMoveSpeedUpgradeTime();
    static void SetSpidiEmployeeMoveSpeedUpgradeTime(int i);
    static int GetBatmanEmployeeCapacityUpgradeTime();
    static void SetBatmanEmployeeCapacityUpgradeTime(int i);
    static int GetBatmanEmployeeMoveSpeedUpgradeTime();
    static void SetBatmanEmployeeMoveSpeedUpgradeTime(int i);
    static int GetIronEmployeeCapacityUpgradeTime();
    static void SetIronEmployeeCapacityUpgradeTime(int i);
    static int GetIronEmployeeMoveSpeedUpgradeTime();
    // The getter's name differs (Iron/Ironman); both reach the same value and key.
    static void SetIronmanEmployeeMoveSpeedUpgradeTime(int i);

    // 0 for None or any value outside the nine kinds, without touching the store.
    static int GetItemUpgradeTime(ItemType itemType);
    // Does nothing for None or any value outside the nine kinds.
    static void SetItemUpgradeTime(ItemType itemType, int i);

    // Back to the initial values (a new run in the same process); the store is untouched.
    static void ResetCache();

private:
    static int ReadThrough(const char* key, int& cached);
    static void WriteThrough(const char* key, int& cached, int value);
    static int* ItemLevelField(ItemType itemType);
    static const char* ItemLevelKey(ItemType itemType);

    // Stored keys, letter for letter: saves of earlier runs are read back under them.
    static constexpr const char* _currentLevelKey = "CurrentLevelInt";
    static constexpr const char* _currencyKey = "CurrencyInt";
    static constexpr const char* _playerCapacityInt = "PlayeCapacityInt";
    static constexpr const char* _playerMovespeedInt = "PlayerMoveSpeedInt";
    static constexpr const char* _spidiemployeeCapacityInt = "spidiEmployeeCapacityInt";
    static constexpr const char* _spidiemployeeMovespeedInt = "spidiEmployeeMoveSpeedInt";
    static constexpr const char* _batmanemployeeCapacityInt = "batmanEmployeeCapacityInt";
    static constexpr const char* _batmanemployeeMovespeedInt = "batmanEmployeeMoveSpeedInt";
    static constexpr const char* _ironmanemployeeCapacityInt = "ironmanEmployeeCapacityInt";
    static constexpr const char* _ironmanemployeeMovespeedInt = "ironmanEmployeeMoveSpeedInt";
    static constexpr const char* _spidicomicItemInt = "spidiComicItemInt";
    static constexpr const char* _spidifigureItemInt = "spidiFigureItemInt";
    static constexpr const char* _drOctopusFigureItemInt = "drOctopusFigureIteInt";
    static constexpr const char* _batmancomicItemInt = "batmanComicItemInt";
    static constexpr const char* _batmanfigureItemInt = "batmanFigureItemInt";
    static constexpr const char* _jokerFigureItemInt = "jokerFigureIteInt";
    static constexpr const char* _ironcomicItemInt = "ironComicItemInt";
    static constexpr const char* _ironfigureItemInt = "ironFigureItemInt";
    static constexpr const char* _drDoomFigureItemInt = "drDoomFigureIteInt";

    static inline bool _flushHeld = false;
    static inline int _currentLevel = 1;
    static inline int _currency = 0;
    static inline int _playerCapacityUpgradeTime = 0;
    static inline int _playerMoveSpeedUpgradeTime = 0;
    static inline int _spidiemployeeCapacityUpgradeTime = 0;
    static inline int _spidiemployeeMoveSpeedUpgradeTime = 0;
    static inline int _batmanemployeeCapacityUpgradeTime = 0;
    static inline int _batmanemployeeMoveSpeedUpgradeTime = 0;
    static inline int _ironmanemployeeCapacityUpgradeTime = 0;
    static inline int _ironmanemployeeMoveSpeedUpgradeTime = 0;
    static inline int _spidiComicUpgradeTime = 0;
    static inline int _spidiFigureUpgradeTime = 0;
    static inline int _drOctopusFigueUpgradeTime = 0;
    static inline int _batmanComicUpgradeTime = 0;
    static inline int _batmanFigureUpgradeTime = 0;
    static inline int _jokerFigueUpgradeTime = 0;
    static inline int _ironComicUpgradeTime = 0;
    static inline int _ironFigureUpgradeTime = 0;
    static inline int _drDoomFigueUpgradeTime = 0;
};

}  // namespace game
