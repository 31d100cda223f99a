#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// World axes: Y up, +Z forward, +X right. Euler angles are degrees, applied Z, then X,
// then Y (yaw last), the usual order of scene editors.
glm::quat EulerToQuat(const glm::vec3& degrees);
// Angles in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& rotation);
// The rotation that turns +Z to `forward` with +Y as close to `up` as it can.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0.0f, 1.0f, 0.0f});
// Smallest signed difference from a to b in degrees, in (-180, 180].
float DeltaAngle(float a, float b);

}  // namespace engine
