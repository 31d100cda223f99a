#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

// Walkable geometry as a triangle soup in world space. Triangles facing up within the agent's
// slope limit become floor; the others only block.
struct NavTriangleMesh {
    std::vector<glm::vec3> Vertices;
    std::vector<std::uint32_t> Indices;  // three per triangle
};

}  // namespace engine
