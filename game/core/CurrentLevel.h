#pragma once
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"

namespace game {

// The level of the running game, or null when no game manager is up or its scene has no
// level manager (tests of a lone station).
inline LevelManager* CurrentLevel() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->LevelManager.Get() : nullptr;
}

}  // namespace game
