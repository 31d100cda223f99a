#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class CameraShot;

// On the main camera: while a CameraShot is on, glides the camera from where whatever
// drives it put it this frame to the shot's pose in BlendSeconds, holds it there, and
// glides back once the shot is off. It runs in the late update, after the camera's own
// driver; the camera's rest rotation is the one it has when it starts.
class CameraBlend : public Component {
public:
    float BlendSeconds = 0.5f;

    void OnStart() override;
    void OnLateUpdate() override;

    // Called by shots as they go on and off; the latest one on is shown.
    void Begin(CameraShot& shot);
    void End(CameraShot& shot);
    // 0 at rest, 1 at the shot.
    float Weight() const { return _weight; }

private:
    std::vector<Ref<CameraShot>> _shots;
    glm::quat _restRotation{1, 0, 0, 0};
    glm::vec3 _restPosition{0.0f};
    glm::vec3 _placed{0.0f};
    glm::vec3 _shotPosition{0.0f};
    glm::quat _shotRotation{1, 0, 0, 0};
    float _weight = 0.0f;
};

}  // namespace engine
