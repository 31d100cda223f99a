/*
 * Turns a press of the start button into a switch to the InGame state, if a manager exists.
 */
#include "game/ui/UIMainMenuGroup.h"

#include "game/core/GameManager.h"

namespace game {

void UIMainMenuGroup::OnCreated() {
    _btnTapToStartHook.Attach(BtnTapToStart, [this] { FunTapToStart(); });
}

void UIMainMenuGroup::FunTapToStart() {
    if (GameManager* manager = GameManager::Instance()) manager->SetState(GameState::InGame);
}

}  // namespace game
