#pragma once
#include <glm/glm.hpp>

namespace game {

// The floor patch of a station's trigger volume, as the autoplay player sees it: a box of
// HalfSize around Centre on the floor, turned by Yaw (radians) about the vertical axis.
struct Footprint {
    glm::vec3 Centre{0.0f};
    glm::vec2 HalfSize{0.5f};
    float Yaw = 0.0f;

    // Floor distance from point to the patch: 0 inside it.
    float Distance(const glm::vec3& point) const;
    // The point lies within margin of the patch.
    bool Reaches(const glm::vec3& point, float margin) const { return Distance(point) <= margin; }
};

}  // namespace game
