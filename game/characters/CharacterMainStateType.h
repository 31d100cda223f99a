#pragma once

namespace game {

// What a character's main state does with its body. Sit has no state class; the value is
// kept because saved and dumped states are compared as integers.
enum class CharacterMainStateType {
    None = 0,
    Move = 1,
    Idle = 2,
    Passive = 3,
    Sit = 4,
};

}  // namespace game
