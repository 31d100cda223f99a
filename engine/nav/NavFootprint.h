#pragma once

#include "engine/nav/NavBox.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine {

// The ground outline (x, z) of an obstacle box and the heights it occupies. A rotated box projects
// to a convex polygon of up to six corners.
struct NavFootprint {
    std::vector<glm::vec2> Points;  // convex, counter-clockwise in (x, z)
    float MinY = 0.0f;
    float MaxY = 0.0f;

    static NavFootprint FromBox(const NavBox& box);
};

}  // namespace engine
