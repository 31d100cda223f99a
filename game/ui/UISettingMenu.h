#pragma once
#include "engine/ui/UiButton.h"
#include "game/ui/ButtonHook.h"
#include "game/ui/UIBase.h"

namespace game {

// The settings menu with the music and effects toggles; its button closes it.
class UISettingMenu : public UIBase {
public:
    engine::Ref<engine::UiButton> BtnClose;

    void FunClose();
    void OnCreated() override;

private:
    ButtonHook _btnCloseHook;
};

}  // namespace game
