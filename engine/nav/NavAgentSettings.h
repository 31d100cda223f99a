#pragma once

#include <glm/vec3.hpp>
#include <string>

namespace engine {

// The walking character the mesh is baked for, and the voxel size of the bake. Metres, Y up.
struct NavAgentSettings {
    float Radius = 0.4f;
    float Height = 1.8f;
    float MaxClimb = 0.3f;
    float MaxSlopeDegrees = 45.0f;
    // Horizontal voxel size: smaller follows obstacles more tightly but bakes slower (cost grows
    // with the square of 1 / CellSize).
    float CellSize = 0.1f;
    float CellHeight = 0.02f;
    // Half size of the box a path query searches for the mesh around its start and end points.
    glm::vec3 SearchHalfExtents{2.0f, 2.0f, 2.0f};

    // Empty when every field is usable, else a message naming the first bad field.
    std::string Validate() const;
};

}  // namespace engine
