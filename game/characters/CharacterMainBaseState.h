#pragma once
#include "game/characters/CharacterMainStateType.h"
#include "game/core/StateBase.h"

namespace game {

// A state of a character's main machine: how the body moves.
class CharacterMainBaseState : public StateBase {
public:
    virtual CharacterMainStateType Type() const = 0;
};

}  // namespace game
