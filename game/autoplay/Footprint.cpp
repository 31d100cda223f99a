/*
 * Measures floor distance to a turned box by bringing the point into the box's axes; height is
 * ignored.
 */
#include "game/autoplay/Footprint.h"

#include <cmath>

namespace game {

float Footprint::Distance(const glm::vec3& point) const {
    const float dx = point.x - Centre.x;
    const float dz = point.z - Centre.z;
    // Into the patch's own axes: undo its turn.
    const float c = std::cos(Yaw);
    const float s = std::sin(Yaw);
    const float localX = c * dx - s * dz;
    const float localZ = s * dx + c * dz;
    // With a half size of 0.5, a local x of -2 gives 1.5, and 0.3 gives 0.
    const float outX = std::max(std::abs(localX) - HalfSize.x, 0.0f);
    const float outZ = std::max(std::abs(localZ) - HalfSize.y, 0.0f);
    return std::sqrt(outX * outX + outZ * outZ);
}

}  // namespace game
