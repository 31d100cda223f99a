#pragma once
#include <glm/glm.hpp>

namespace engine {

// What kind of thing a body is and how it moves; the physics world's view of a Rigidbody
// (or of a lone static collider).
struct BodySettings {
    enum class Kind { Static, Kinematic, Dynamic };

    Kind Type = Kind::Dynamic;
    float Mass = 1.0f;
    bool UseGravity = true;
    glm::bvec3 FreezePosition{false};
    glm::bvec3 FreezeRotation{false};
    float Drag = 0.0f;          // per second, the usual game-engine meaning: v /= 1 + Drag * dt
    float AngularDrag = 0.05f;  // the same for spin
    int Layer = 0;

    bool operator==(const BodySettings&) const = default;
};

}  // namespace engine
