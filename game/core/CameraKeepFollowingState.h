#pragma once
#include "game/core/CameraBaseState.h"

namespace game {

// Keeps the camera rigidly at the target's position plus the offset, every frame; its
// rotation is the scene's.
class CameraKeepFollowingState : public CameraBaseState {
public:
    using CameraBaseState::CameraBaseState;

    // Unused: the following is rigid.
    int smoothFactor = 5;

    void EnterState(ManagerBase& /*managerBase*/) override {}
    void UpdateState() override { FollowPlayer(); }
    void ExitState() override {}

    void FollowPlayer();
};

}  // namespace game
