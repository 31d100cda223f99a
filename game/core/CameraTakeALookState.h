#pragma once
#include "game/core/CameraBaseState.h"

namespace game {

// Looks at newly opened parts of the store are made by look-camera objects (NextCam), so
// this state holds the camera where it is.
class CameraTakeALookState : public CameraBaseState {
public:
    using CameraBaseState::CameraBaseState;

    void EnterState(ManagerBase& /*managerBase*/) override {}
    void UpdateState() override {}
    void ExitState() override {}
};

}  // namespace game
