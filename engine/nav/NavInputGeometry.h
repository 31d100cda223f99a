#pragma once

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavFootprint.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {

// The build input flattened into the arrays the voxeliser reads, after checking every item.
class NavInputGeometry {
public:
    // Fills geometry from input; on a bad item returns a message naming it, and geometry must not
    // be used.
    static std::string Gather(const NavBuildInput& input, NavInputGeometry& geometry);

    std::vector<float> Vertices;  // x, y, z per vertex
    std::vector<int> Triangles;   // three vertex indices per triangle
    std::vector<NavFootprint> Footprints;
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};

private:
    std::string AddMesh(const NavTriangleMesh& mesh, std::size_t meshIndex);
    std::string AddWalkableBox(const NavBox& box, std::size_t boxIndex);
    void AddVertex(const glm::vec3& vertex);
};

}  // namespace engine
