#pragma once
#include "engine/ui/UiButton.h"
#include "game/ui/ButtonHook.h"
#include "game/ui/UIBase.h"

namespace game {

// The level-complete screen: its button advances the saved level and reloads the store.
class UILevelComplateGroup : public UIBase {
public:
    engine::Ref<engine::UiButton> BtnNextLevel;

    void FunNextLevel();
    void OnCreated() override;

private:
    ButtonHook _btnNextLevelHook;
};

}  // namespace game
