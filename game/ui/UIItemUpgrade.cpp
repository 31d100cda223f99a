/*
 * Paints and sells the sale-price levels of one product kind. Enabling the row paints it from the
 * saved level; a press checks the cap and the balance, saves the next level, reprices the pooled
 * products, pays and paints again. Without an Item the row neither paints nor sells.
 */
#include "game/ui/UIItemUpgrade.h"

#include <string>

#include "game/core/CurrentPool.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/UpgradeCalculation.h"
#include "game/economy/UserData.h"
#include "game/level/HeroNames.h"
#include "game/stations/Item.h"

namespace game {

void UIItemUpgrade::OnCreated() {
    _upgradeHook.Attach(BtnUpgrade, [this] { FunUpgrade(); });
}

void UIItemUpgrade::Upgrade() {
    const game::Item* item = Item.Get();
    if (!item) return;
    if (engine::UiText* name = TxtName.Get()) {
        std::string text = HeroNames::ProductName(item->Type);
        // Breaks at the last space: a three-word name keeps two words on the top line, and a name
        // without spaces stays on one.
        if (const std::size_t space = text.rfind(' '); space != std::string::npos) text[space] = '\n';
        name->Text = text;
    }
    Paint(UserData::GetItemUpgradeTime(item->Type));
}

void UIItemUpgrade::Paint(int level) {
    const game::Item* item = Item.Get();
    if (!item) return;
    if (engine::UiText* percent = Txtyuzde.Get()) {
        // Built in two steps: GCC 12 warns falsely on a one-character literal plus a string.
        std::string text = "%";
        // Each level adds 100 points to the base 100, so level 2 reads %300.
        text += std::to_string(level * 100 + 100);
        percent->Text = text;
    }
    if (engine::UiText* cost = TxtCost.Get())
        cost->Text =
            level < MaxLevel ? std::to_string(UpgradeCalculation::GetItemUpgradeCost(item->Type, level + 1)) : "Max";
}

void UIItemUpgrade::FunUpgrade() {
    const game::Item* item = Item.Get();
    if (!item) return;
    const int level = UserData::GetItemUpgradeTime(item->Type);
    if (level >= MaxLevel) return;
    const int next = level + 1;
    const int price = UpgradeCalculation::GetItemUpgradeCost(item->Type, next);
    if (UserData::GetCurrency() < price) return;
    // Comes before the level is written, so that the new level and the payment are flushed
    // together.
    UserData::HoldFlushUntilPayment();
    UserData::SetItemUpgradeTime(item->Type, next);
    if (ObjectPoolingManager* pool = CurrentPool()) pool->SwicthItemCost(next, *item);
    UserData::UpdateCurrency(-price, false);
    Paint(next);
}

}  // namespace game
