#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct MeshVertex {
    glm::vec3 Position;
    glm::vec3 Normal;
    glm::vec2 Uv;
};

// Triangles on the CPU side; counter-clockwise seen from outside in a right-handed
// reading of the numbers, i.e. cross(b - a, c - a) points outwards.
struct MeshData {
    std::vector<MeshVertex> Vertices;
    std::vector<std::uint32_t> Indices;
};

}  // namespace engine
