#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A box given by a transform and half extents in the transform's local space. Used both for
// walkable surfaces (their top faces become floor) and for obstacles (their footprint is carved
// out of the floor).
struct NavBox {
    glm::mat4 Transform{1.0f};
    glm::vec3 HalfExtents{0.5f};

    static NavBox AxisAligned(const glm::vec3& center, const glm::vec3& halfExtents);
    // Rotated about +Y; positive yaw turns +Z towards +X.
    static NavBox Yawed(const glm::vec3& center, const glm::vec3& halfExtents, float yawDegrees);
    static NavBox FromTransform(const glm::mat4& transform, const glm::vec3& halfExtents);
};

}  // namespace engine
