/*
 * Builds boxes from a centre, a yaw or a full matrix, all ending in FromTransform.
 */
#include "engine/nav/NavBox.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

NavBox NavBox::AxisAligned(const glm::vec3& center, const glm::vec3& halfExtents) {
    return FromTransform(glm::translate(glm::mat4(1.0f), center), halfExtents);
}

NavBox NavBox::Yawed(const glm::vec3& center, const glm::vec3& halfExtents, float yawDegrees) {
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), center);
    // glm::rotate multiplies on the right, so the box turns about its own centre before it is
    // moved, not around the world origin.
    return FromTransform(glm::rotate(moved, glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)), halfExtents);
}

NavBox NavBox::FromTransform(const glm::mat4& transform, const glm::vec3& halfExtents) {
    NavBox box;
    box.Transform = transform;
    box.HalfExtents = halfExtents;
    return box;
}

}  // namespace engine
