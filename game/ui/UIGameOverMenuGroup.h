#pragma once
#include "engine/ui/UiButton.h"
#include "game/ui/ButtonHook.h"
#include "game/ui/UIBase.h"

namespace game {

// The game-over screen: its button reloads the store at the same level.
class UIGameOverMenuGroup : public UIBase {
public:
    engine::Ref<engine::UiButton> BtnGameOver;

    void FunGameOver();
    void OnCreated() override;

private:
    ButtonHook _btnGameOverHook;
};

}  // namespace game
