/*
 * Checks the bake input and flattens it into one vertex array, one index array and a list of
 * obstacle footprints. Gather validates the agent settings first, then appends meshes and walkable
 * boxes, which share the arrays and widen the bounds through AddVertex. Obstacles come last and
 * add neither triangles nor bounds, so they cannot enlarge the grid. Each step reports a problem
 * as a message, and an empty string means success; the first message ends the run and may leave
 * the output half filled.
 */
#include "engine/nav/NavInputGeometry.h"
#include "engine/nav/NavFinite.h"

#include <glm/common.hpp>
#include <glm/matrix.hpp>

#include <cmath>
#include <limits>
#include <sstream>

namespace engine {

namespace {

std::string DescribeVector(const glm::vec3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

std::string CheckBox(const NavBox& box, const char* kind, std::size_t index) {
    std::ostringstream out;
    if (!IsFinite(box.Transform)) {
        out << kind << " " << index << ": Transform has a non-finite entry";
        return out.str();
    }
    if (!IsFinite(box.HalfExtents) || !(box.HalfExtents.x > 0.0f) || !(box.HalfExtents.y > 0.0f) ||
        !(box.HalfExtents.z > 0.0f)) {
        out << kind << " " << index << ": HalfExtents must be positive, got " << DescribeVector(box.HalfExtents);
        return out.str();
    }
    return {};
}

// Two triangles per face, wound so that each face's normal points out of the box; the voxeliser
// uses the winding to tell floor (top faces) from ceiling.
constexpr int BoxTriangles[12][3] = {
    {2, 6, 7}, {2, 7, 3},  // +Y (top)
    {0, 1, 5}, {0, 5, 4},  // -Y
    {1, 3, 7}, {1, 7, 5},  // +X
    {0, 4, 6}, {0, 6, 2},  // -X
    {4, 5, 7}, {4, 7, 6},  // +Z
    {0, 2, 3}, {0, 3, 1},  // -Z
};

}  // namespace

std::string NavInputGeometry::Gather(const NavBuildInput& input, NavInputGeometry& geometry) {
    geometry = NavInputGeometry();
    if (std::string error = input.Agent.Validate(); !error.empty()) return error;
    if (input.Meshes.empty() && input.WalkableBoxes.empty())
        return "input has no walkable surfaces (no meshes and no walkable boxes)";

    // Inverted bounds, so the first vertex added sets both Min and Max.
    geometry.Min = glm::vec3(std::numeric_limits<float>::max());
    geometry.Max = glm::vec3(std::numeric_limits<float>::lowest());
    for (std::size_t i = 0; i < input.Meshes.size(); ++i)
        if (std::string error = geometry.AddMesh(input.Meshes[i], i); !error.empty()) return error;
    for (std::size_t i = 0; i < input.WalkableBoxes.size(); ++i)
        if (std::string error = geometry.AddWalkableBox(input.WalkableBoxes[i], i); !error.empty()) return error;
    // Each walkable box adds twelve triangles, so only meshes without indices lead here. Returning
    // now also keeps the still inverted bounds from reaching the grid size calculation.
    if (geometry.Triangles.empty()) return "input has no walkable surfaces (every mesh is empty)";

    for (std::size_t i = 0; i < input.Obstacles.size(); ++i) {
        if (std::string error = CheckBox(input.Obstacles[i], "obstacle", i); !error.empty()) return error;
        NavFootprint footprint = NavFootprint::FromBox(input.Obstacles[i]);
        // A box flattened to a line or point by its transform covers no floor.
        if (footprint.Points.size() >= 3) geometry.Footprints.push_back(std::move(footprint));
    }
    return {};
}

std::string NavInputGeometry::AddMesh(const NavTriangleMesh& mesh, std::size_t meshIndex) {
    std::ostringstream out;
    if (mesh.Indices.size() % 3 != 0) {
        out << "mesh " << meshIndex << ": index count " << mesh.Indices.size() << " is not a multiple of 3";
        return out.str();
    }
    for (std::size_t v = 0; v < mesh.Vertices.size(); ++v) {
        if (!IsFinite(mesh.Vertices[v])) {
            out << "mesh " << meshIndex << ": vertex " << v << " is not finite " << DescribeVector(mesh.Vertices[v]);
            return out.str();
        }
    }
    for (std::size_t i = 0; i < mesh.Indices.size(); ++i) {
        if (mesh.Indices[i] >= mesh.Vertices.size()) {
            out << "mesh " << meshIndex << ": index " << i << " is " << mesh.Indices[i] << ", out of range for "
                << mesh.Vertices.size() << " vertices";
            return out.str();
        }
    }
    // The sum is rearranged into a subtraction so that the check itself cannot overflow; later
    // indices are stored as int.
    if (mesh.Vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - Vertices.size() / 3) {
        out << "mesh " << meshIndex << ": too many vertices";
        return out.str();
    }
    const int base = static_cast<int>(Vertices.size() / 3);
    // Only referenced vertices widen the bounds, so stray unused ones cannot blow up the grid.
    std::vector<int> remap(mesh.Vertices.size(), -1);
    // New indices are handed out in order of first use. With base 8, the mesh indices 5, 2, 5
    // become 8, 9, 8, and vertices 5 and 2 are each added once.
    int next = base;
    for (std::uint32_t index : mesh.Indices) {
        if (remap[index] < 0) {
            remap[index] = next++;
            AddVertex(mesh.Vertices[index]);
        }
        Triangles.push_back(remap[index]);
    }
    return {};
}

std::string NavInputGeometry::AddWalkableBox(const NavBox& box, std::size_t boxIndex) {
    if (std::string error = CheckBox(box, "walkable box", boxIndex); !error.empty()) return error;
    const int base = static_cast<int>(Vertices.size() / 3);
    // The bits of the corner number choose the signs: 1 for x, 2 for y, 4 for z. Corner 5 is (+x,
    // -y, +z). BoxTriangles relies on this numbering.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1) ? box.HalfExtents.x : -box.HalfExtents.x,
                              (corner & 2) ? box.HalfExtents.y : -box.HalfExtents.y,
                              (corner & 4) ? box.HalfExtents.z : -box.HalfExtents.z);
        AddVertex(glm::vec3(box.Transform * glm::vec4(local, 1.0f)));
    }
    // A mirroring transform flips every face; swap the winding back so top faces stay floor.
    const bool mirrored = glm::determinant(glm::mat3(box.Transform)) < 0.0f;
    // Swapping the last two indices reverses a triangle: {2, 6, 7} becomes {2, 7, 6}. Without it a
    // mirrored box would have its top taken for a ceiling and its underside for floor.
    for (const auto& triangle : BoxTriangles) {
        Triangles.push_back(base + triangle[0]);
        Triangles.push_back(base + (mirrored ? triangle[2] : triangle[1]));
        Triangles.push_back(base + (mirrored ? triangle[1] : triangle[2]));
    }
    return {};
}

// Vertices must be added only through here, because the grid is sized from Min and Max.
void NavInputGeometry::AddVertex(const glm::vec3& vertex) {
    Vertices.push_back(vertex.x);
    Vertices.push_back(vertex.y);
    Vertices.push_back(vertex.z);
    Min = glm::min(Min, vertex);
    Max = glm::max(Max, vertex);
}

}  // namespace engine
