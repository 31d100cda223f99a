#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "game/core/CameraBaseState.h"
#include "game/core/ManagerBase.h"

namespace engine {
class Camera;
}

namespace game {

// Sits on the camera's object and drives it through a small state machine; before its
// first frame it registers with the game manager and starts following the player at
// Offset, which it does every frame from then on.
class CameraManager : public ManagerBase {
public:
    std::shared_ptr<CameraBaseState> CurrentCameraState;
    // The camera's position relative to the player.
    glm::vec3 Offset{0.0f};
    engine::Ref<engine::Camera> MainCam;

    // Exits the current state if any, stores the new one, enters it with this manager.
    void SetCameraState(std::shared_ptr<CameraBaseState> newState);

    void OnGameStateChanged(GameState /*newState*/) override {}
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
