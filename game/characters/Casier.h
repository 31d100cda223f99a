#pragma once
#include "game/characters/AICharacter.h"

namespace game {

// The hired cashier. Each time it is switched on it walks to its post at the level's
// register, half a second later, and serves there for good.
class Casier : public AICharacter {
public:
    void OnGameStateChanged(GameState /*newState*/) override {}
    void OnEnabled() override;
    // Sends the cashier to the register's CasierPlacer, facing the register.
    void Invoketarget();

    static constexpr double WalkDelay = 0.5;
};

}  // namespace game
