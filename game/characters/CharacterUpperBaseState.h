#pragma once
#include "game/characters/CharacterUpperStateType.h"
#include "game/core/StateBase.h"

namespace game {

// A state of a character's upper-body machine: whether it carries something.
class CharacterUpperBaseState : public StateBase {
public:
    virtual CharacterUpperStateType Type() const = 0;
};

}  // namespace game
