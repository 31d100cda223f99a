/*
 * Ties the next-level button to the game manager; with no manager a press does nothing.
 */
#include "game/ui/UILevelComplateGroup.h"

#include "game/core/GameManager.h"

namespace game {

void UILevelComplateGroup::OnCreated() {
    _btnNextLevelHook.Attach(BtnNextLevel, [this] { FunNextLevel(); });
}

void UILevelComplateGroup::FunNextLevel() {
    if (GameManager* manager = GameManager::Instance()) manager->LoadLevel(true);
}

}  // namespace game
