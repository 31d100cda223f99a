/*
 * Runs the camera's state machine: starting links this manager to the game manager and enters a
 * following state, which each update then drives.
 */
#include "game/core/CameraManager.h"

#include "game/characters/Player.h"
#include "game/core/CameraStateFactory.h"
#include "game/core/GameManager.h"

namespace game {

void CameraManager::SetCameraState(std::shared_ptr<CameraBaseState> newState) {
    // The local copy keeps the old state alive through ExitState, even if that call replaces the
    // current one.
    std::shared_ptr<CameraBaseState> old = CurrentCameraState;
    if (old) old->ExitState();
    CurrentCameraState = std::move(newState);
    if (auto current = CurrentCameraState) current->EnterState(*this);
}

void CameraManager::OnStart() {
    GameManager* manager = GameManager::Instance();
    if (manager) manager->CameraManager = this;
    // With no player the state gets a null target and leaves the camera still.
    Player* player = manager ? manager->Player.Get() : nullptr;
    SetCameraState(CameraStateFactory::CameraKeepFollowingState(player ? &player->Owner() : nullptr, &Owner(), Offset));
}

void CameraManager::OnUpdate() {
    if (auto state = CurrentCameraState) state->UpdateState();
}

}  // namespace game
