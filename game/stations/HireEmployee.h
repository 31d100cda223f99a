#pragma once
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/stations/IInteractable.h"
#include "game/stations/PurchasableArea.h"

namespace game {

class Player;

// A patch whose purchase brings workers into the store: they are among the objects it
// opens. It has no hiring logic of its own. Once bought, stepping on it does nothing.
class HireEmployee : public PurchasableArea, public IInteractable {
public:
    void Interaction(Character& character) override;
    void KeepInteracting(Character& /*character*/) override {}
    void EndInteraction(Character& character) override;

    void OnStart() override;
    // Write the keys without a flush: every change was flushed when it happened.
    void OnDisabled() override;
    void OnApplicationQuit() override;

private:
    friend class StationComponentRegistration;
    // The player standing on the patch; empty when nobody is.
    engine::Ref<Player> _player;
    engine::Tween _t;
};

}  // namespace game
