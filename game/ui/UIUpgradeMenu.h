#pragma once
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "game/ui/ButtonHook.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIBatmanUpgrade.h"
#include "game/ui/UIIronUpgrade.h"
#include "game/ui/UIItemUpgrade.h"
#include "game/ui/UIPlayerUpgrade.h"
#include "game/ui/UISpidiUpgrade.h"

namespace game {

// The menu of speed, capacity and price upgrades, opened from the always-on group. It
// always opens on the Workers tab: the player's panel, then a panel for each area whose
// staff has been hired. The Items tab has a row for each product kind that is on sale.
// Every panel and row is PanelHeight high, and each tab's content is made as high as
// what it shows.
class UIUpgradeMenu : public UIBase {
public:
    engine::Ref<engine::UiButton> BtnWorkers;
    engine::Ref<engine::UiButton> BtnItems;
    engine::Ref<engine::Object> Workers;
    engine::Ref<engine::Object> Items;
    engine::Ref<engine::UiButton> BtnClose;
    engine::Ref<engine::UiRect> Content;
    engine::Ref<engine::UiRect> ItemConcent;
    engine::Ref<UIPlayerUpgrade> PlayerUpgrade;
    engine::Ref<UISpidiUpgrade> SpidiUpgrade;
    engine::Ref<UIBatmanUpgrade> BatmanUpgrade;
    engine::Ref<UIIronUpgrade> IronUpgrade;
    std::vector<engine::Ref<UIItemUpgrade>> Item;

    static constexpr float PanelHeight = 250.0f;

    void FunClose() { Activate(false); }
    void ShowWorkers();
    void ShowItems();

    void OnCreated() override;
    void OnEnabled() override;

private:
    void ShowHiredStaff();
    void ShowProductsOnSale();

    ButtonHook _closeHook;
    ButtonHook _workersHook;
    ButtonHook _itemsHook;
};

}  // namespace game
