#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/schedule/Event.h"
#include "game/core/GameState.h"

namespace game {

class GameManager;

// Base of every manager and character: hears every game-state change from its creation
// to its destruction, in creation order.
class ManagerBase : public engine::Component {
public:
    virtual void OnGameStateChanged(GameState newState) = 0;

protected:
    // Overrides call these first.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Ref<GameManager> _subscribedTo;
    engine::EventToken _token = 0;
};

}  // namespace game
