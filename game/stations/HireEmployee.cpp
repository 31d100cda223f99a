#include "game/stations/HireEmployee.h"

#include "game/characters/Player.h"

namespace game {

void HireEmployee::Interaction(Character& character) {
    auto* player = character.As<Player>();
    // A bought patch has nothing more to sell: stepping on it again (its open collider)
    // would otherwise run the hold and, with nothing to pay, the whole opening again.
    if (!player || Bought()) return;
    _player = *player;
    StartHold(
        _t, [this] { return !_player; },
        [this] {
            if (Player* p = _player.Get()) BuyArea(*p);
        });
}

void HireEmployee::EndInteraction(Character& character) {
    if (!character.As<Player>()) return;
    LeaveHold();
    _player.Reset();
}

void HireEmployee::OnStart() { RestoreState(); }

void HireEmployee::OnDisabled() { SaveCurrentState(); }

void HireEmployee::OnApplicationQuit() { SaveCurrentState(); }

}  // namespace game
