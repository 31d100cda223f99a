#pragma once
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/ui/ButtonHook.h"
#include "game/ui/UIBase.h"

namespace game {

class LevelManager;
class Player;

// One panel of the Workers tab: walking speed and carrying capacity of one kind of
// worker, each with its level ("Lv.1" to "Lv.4") and the price of the next level, or
// "Max". A press buys the next level when the balance covers it; otherwise nothing
// happens. The new level is written and applied, then the price is taken: the balance's
// write flushes both together.
//
// The four panels (player, and the three areas' staff) differ only by which saved level,
// price and apply operation they use; each names its own widgets in scene files.
class UIWorkerUpgrade : public UIBase {
public:
    engine::Ref<engine::UiButton> BtnMove;
    engine::Ref<engine::UiButton> BtnCapacity;
    engine::Ref<engine::UiText> TxtMoveCost;
    engine::Ref<engine::UiText> TxtCapacityCost;
    engine::Ref<engine::UiText> TxtMoveLevel;
    engine::Ref<engine::UiText> TxtCapacityLevel;
    // The panel's heading; the staff panels write their area's name into it.
    engine::Ref<engine::UiText> TxtTitle;

    // The highest level; the menu sells levels 1 to MaxLevel.
    static constexpr int MaxLevel = 3;

    // Repaints both upgrades from the saved levels.
    void Refresh();
    void BuyMove();
    void BuyCapacity();

    void OnCreated() override;
    void OnEnabled() override { Refresh(); }

protected:
    // One upgrade: where its level is saved, what a level costs, and what buying it does.
    struct Upgrade {
        std::function<int()> Level;
        std::function<void(int)> SetLevel;
        std::function<int(int)> Price;
        std::function<void(int)> Apply;
    };
    virtual Upgrade Move() const = 0;
    virtual Upgrade Capacity() const = 0;
    // The heading to show; empty leaves the scene's text.
    virtual std::string Title() const { return ""; }
    // The level of the running scene and its player, if there are.
    static LevelManager* Level();
    static Player* LevelPlayer();

private:
    static void Paint(const Upgrade& upgrade, int level, engine::UiText* cost, engine::UiText* levelText);
    static void Buy(const Upgrade& upgrade, engine::UiText* cost, engine::UiText* levelText);

    ButtonHook _moveHook;
    ButtonHook _capacityHook;
};

}  // namespace game
