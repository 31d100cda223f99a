#pragma once

namespace game {

// What a character's upper body shows. PlayPoker has no state class; the value is kept
// because states are compared as integers.
enum class CharacterUpperStateType {
    None = 0,
    HandsFree = 1,
    Carrying = 2,
    PlayPoker = 3,
};

}  // namespace game
