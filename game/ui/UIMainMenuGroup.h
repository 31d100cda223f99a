#pragma once
#include "engine/ui/UiButton.h"
#include "game/ui/ButtonHook.h"
#include "game/ui/UIBase.h"

namespace game {

// The main menu; its tap-to-start button starts the game.
class UIMainMenuGroup : public UIBase {
public:
    engine::Ref<engine::UiButton> BtnTapToStart;

    void FunTapToStart();
    void OnCreated() override;

private:
    ButtonHook _btnTapToStartHook;
};

}  // namespace game
