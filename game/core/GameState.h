#pragma once

namespace game {

// The game's top-level state, stored and compared as its integer value.
enum class GameState {
    None = 0,
    MainMenu = 1,
    StartupAnim = 2,
    InGame = 3,
    Pause = 4,
    LevelComplate = 5,
    GameOver = 6,
};

}  // namespace game
