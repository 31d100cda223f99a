#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// A world (or body-relative) position and rotation, without scale.
struct Pose {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const Pose&) const = default;
    Pose operator*(const Pose& local) const {
        return {Position + Rotation * local.Position, Rotation * local.Rotation};
    }
    Pose Inverse() const {
        const glm::quat inv = glm::inverse(Rotation);
        return {inv * -Position, inv};
    }
};

}  // namespace engine
