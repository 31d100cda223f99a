/*
 * Converts between Euler degrees and quaternions, builds facing rotations and compares angles. The
 * two Euler conversions share the Y, X, Z matrix order, so they must change together.
 */
#include "engine/scene/MathUtil.h"

#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace engine {

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

static float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (d < 0.0f) d += 360.0f;
    // Rounding noise just under a full turn reads as 0, not 359.9999.
    if (d >= 359.9995f) d = 0.0f;
    return d;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 z = forward / len;
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) x = glm::cross(glm::vec3(0, 0, 1), z);  // looking straight up/down
    // Reached when `up` and forward both lie along Z.
    if (glm::length(x) < 1e-6f) x = glm::vec3(1, 0, 0);
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

float DeltaAngle(float a, float b) {
    // From 350 to 10 gives -340, then 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace engine
