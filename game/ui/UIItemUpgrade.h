#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/ui/ButtonHook.h"
#include "game/ui/UIBase.h"

namespace game {

class Item;

// A row of the Items tab: the sale price of one product kind (the kind of Item) as a
// percentage of its base price ("%100" to "%400") and the price of the next level, or
// "Max". Buying a level reprices every pooled product of the kind at once.
class UIItemUpgrade : public UIBase {
public:
    engine::Ref<game::Item> Item;
    engine::Ref<engine::UiButton> BtnUpgrade;
    engine::Ref<engine::UiText> TxtCost;
    engine::Ref<engine::UiText> Txtyuzde;
    // The product's name, written from the kind; its kind word goes on a second line.
    engine::Ref<engine::UiText> TxtName;

    static constexpr int MaxLevel = 3;

    void Upgrade();
    void FunUpgrade();

    void OnCreated() override;
    void OnEnabled() override { Upgrade(); }

private:
    void Paint(int level);

    ButtonHook _upgradeHook;
};

}  // namespace game
