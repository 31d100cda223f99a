/*
 * Ties the game-over button's click to a level load, skipped when there is no game manager.
 */
#include "game/ui/UIGameOverMenuGroup.h"

#include "game/core/GameManager.h"

namespace game {

void UIGameOverMenuGroup::OnCreated() {
    _btnGameOverHook.Attach(BtnGameOver, [this] { FunGameOver(); });
}

void UIGameOverMenuGroup::FunGameOver() {
    if (GameManager* manager = GameManager::Instance()) manager->LoadLevel(false);
}

}  // namespace game
