#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "game/core/CameraBaseState.h"

namespace game {

// Every switch of the camera's state takes a fresh state from here.
class CameraStateFactory {
public:
    CameraStateFactory() = delete;

    static std::shared_ptr<CameraBaseState> CameraKeepFollowingState(engine::Object* target, engine::Object* camera,
                                                                     const glm::vec3& offset);
    static std::shared_ptr<CameraBaseState> CameraTakeALookState(engine::Object* target, engine::Object* camera,
                                                                 const glm::vec3& offset);
};

}  // namespace game
