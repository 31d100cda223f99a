#pragma once

namespace game {

// The animator's boolean flags. The character model of every character reads Move and
// Carry; Sit and Play are names the animation set reserves.
struct AnimatorBoolean {
    static constexpr const char* Move = "Move";
    static constexpr const char* Carry = "Carry";
    static constexpr const char* Sit = "Sit";
    static constexpr const char* Play = "Play";
};

}  // namespace game
