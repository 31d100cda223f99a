#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "game/core/StateBase.h"

namespace game {

// A state of the camera's machine: what the camera (its own transform) does about its
// target, given the offset from the camera manager.
class CameraBaseState : public StateBase {
public:
    CameraBaseState(engine::Object* target, engine::Object* camera, const glm::vec3& offset)
        : _target(target), _offset(offset), _camera(camera) {}

protected:
    engine::Ref<engine::Object> _target;
    glm::vec3 _offset;
    engine::Ref<engine::Object> _camera;
};

}  // namespace game
