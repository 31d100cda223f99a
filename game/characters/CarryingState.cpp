/*
 * Turns the animator's Carry flag on at entry and off at exit, through a Ref to the character that
 * is checked before each use.
 */
#include "game/characters/CarryingState.h"

#include "game/characters/AnimatorBoolean.h"
#include "game/characters/Character.h"

namespace game {

void CarryingState::EnterState(ManagerBase& managerBase) {
    _character = managerBase.As<Character>();
    if (Character* character = _character.Get()) character->SetAnimState(AnimatorBoolean::Carry, true);
}

void CarryingState::ExitState() {
    if (Character* character = _character.Get()) character->SetAnimState(AnimatorBoolean::Carry, false);
}

}  // namespace game
