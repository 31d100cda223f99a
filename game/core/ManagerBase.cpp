#include "game/core/ManagerBase.h"

#include "game/core/GameManager.h"
#include "game/core/SceneLookup.h"

namespace game {

void ManagerBase::OnCreated() {
    SceneLookup::Attach(GetWorld());
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    _subscribedTo = manager;
    _token = manager->OnGameStateChanged.Add([this](GameState state) { OnGameStateChanged(state); });
}

void ManagerBase::OnDestroyed() {
    // The game manager may already be gone when a scene is torn down; then there is
    // nothing left to unsubscribe from.
    if (GameManager* manager = _subscribedTo.Get()) manager->OnGameStateChanged.Remove(_token);
    _subscribedTo.Reset();
    _token = 0;
}

}  // namespace game
