#include "game/characters/Casier.h"

#include "game/core/CurrentLevel.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/stations/CashRegister.h"

namespace game {

void Casier::OnEnabled() {
    Character::OnEnabled();
    // Stands where it was switched on until it is sent to its post.
    Target = Owner().Position();
    Invoke("Invoketarget", WalkDelay, [this] { Invoketarget(); });
}

void Casier::Invoketarget() {
    LevelManager* level = CurrentLevel();
    game::CashRegister* cashRegister = level ? level->CashRegister.Get() : nullptr;
    engine::Object* post = cashRegister ? cashRegister->CasierPlacer.Get() : nullptr;
    if (!post) return;
    SetTarget(post->Position(), &cashRegister->Owner());
}

}  // namespace game
