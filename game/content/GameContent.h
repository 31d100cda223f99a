#pragma once

namespace game {

// The game's sounds and pictures, made by code: registers every recipe with the engine's
// synthesizer and every picture with its picture library. Idempotent; runs with the
// registration of the game's components.
class GameContent {
public:
    static void Register();
};

}  // namespace game
