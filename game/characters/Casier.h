#pragma once
#include "game/characters/AICharacter.h"

namespace game {

// The cashier placed in the store; it serves the register's queue once switched on.
class Casier : public AICharacter {};

}  // namespace game
