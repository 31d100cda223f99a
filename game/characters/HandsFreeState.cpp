/*
 * Entering the state only records its owner as a Character.
 */
#include "game/characters/HandsFreeState.h"

#include "game/characters/Character.h"

namespace game {

void HandsFreeState::EnterState(ManagerBase& managerBase) { _character = managerBase.As<Character>(); }

}  // namespace game
