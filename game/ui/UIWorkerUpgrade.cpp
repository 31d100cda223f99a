/*
 * Holds the painting and buying shared by the worker panels. Subclasses describe each upgrade as a
 * bundle of functions, which Refresh and the two Buy methods hand to the static Paint and Buy.
 * Levels are read anew from the saved data each time, so the panel keeps no copy that could go
 * stale.
 */
#include "game/ui/UIWorkerUpgrade.h"
#include "game/core/CurrentLevel.h"

#include <string>

#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/economy/UserData.h"

namespace game {

void UIWorkerUpgrade::OnCreated() {
    _moveHook.Attach(BtnMove, [this] { BuyMove(); });
    _capacityHook.Attach(BtnCapacity, [this] { BuyCapacity(); });
}

LevelManager* UIWorkerUpgrade::Level() { return CurrentLevel(); }

Player* UIWorkerUpgrade::LevelPlayer() {
    LevelManager* level = Level();
    return level ? level->Player.Get() : nullptr;
}

void UIWorkerUpgrade::Refresh() {
    const Upgrade move = Move();
    const Upgrade capacity = Capacity();
    Paint(capacity, capacity.Level(), TxtCapacityCost.Get(), TxtCapacityLevel.Get());
    Paint(move, move.Level(), TxtMoveCost.Get(), TxtMoveLevel.Get());
    if (engine::UiText* title = TxtTitle.Get(); title && !Title().empty()) title->Text = Title();
}

void UIWorkerUpgrade::BuyMove() { Buy(Move(), TxtMoveCost.Get(), TxtMoveLevel.Get()); }

void UIWorkerUpgrade::BuyCapacity() { Buy(Capacity(), TxtCapacityCost.Get(), TxtCapacityLevel.Get()); }

void UIWorkerUpgrade::Paint(const Upgrade& upgrade, int level, engine::UiText* cost, engine::UiText* levelText) {
    // Saved levels count from 0 and the label from 1: a saved 2 shows Lv.3 with the price of level
    // 3, and a saved 3 shows Lv.4 with Max.
    if (levelText) levelText->Text = "Lv." + std::to_string(level + 1);
    if (cost) cost->Text = level < MaxLevel ? std::to_string(upgrade.Price(level + 1)) : "Max";
}

void UIWorkerUpgrade::Buy(const Upgrade& upgrade, engine::UiText* cost, engine::UiText* levelText) {
    const int level = upgrade.Level();
    // Also keeps Price from being asked about a level above MaxLevel.
    if (level >= MaxLevel) return;
    const int next = level + 1;
    const int price = upgrade.Price(next);
    // A balance equal to the price is enough.
    if (UserData::GetCurrency() < price) return;
    // The level waits in the store for the payment, whose flush carries both.
    UserData::HoldFlushUntilPayment();
    upgrade.SetLevel(next);
    upgrade.Apply(next);
    UserData::UpdateCurrency(-price, false);
    Paint(upgrade, next, cost, levelText);
}

}  // namespace game
