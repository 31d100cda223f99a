#pragma once
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"

namespace game {

// The pool of the running game, or null when no game manager is up (tests of a lone station).
inline ObjectPoolingManager* CurrentPool() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->ObjectPoolingManager.Get() : nullptr;
}

}  // namespace game
