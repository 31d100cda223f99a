#pragma once
#include "game/GameOptions.h"

namespace engine {
class World;
}

namespace game {

// The scene the app loads first: the game manager, the scene loader and the screens.
inline constexpr const char* FirstSceneName = "Boot";

// Prepares a world for a run of the game: forgets what an earlier run in this process
// left in the game's static state, registers the game's components, opens the saved
// progress (ProgressStoreService) when the world has none yet, and adds the scene manager and asset cache when the app
// has not added them. The app then loads FirstSceneName.
void InstallGame(engine::World& world, const GameOptions& options);

// The static state of the game back to that of a fresh process (cached progress, pending
// scene requests, sound settings, currency listeners).
void ResetGameStatics();

}  // namespace game
