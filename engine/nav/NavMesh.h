#pragma once

#include "engine/nav/NavBakeResult.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavPath.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>

namespace engine {

// A navigation mesh baked from walkable surfaces and obstacles, answering path queries.
//
// Points off the mesh: FindPath snaps its start and end to the nearest mesh point inside a box of
// NavAgentSettings::SearchHalfExtents around them (2 m each way by default). A start or end with
// no mesh inside that box gives an Invalid path with no corners. A snapped end that the start
// cannot reach gives a Partial path ending at the reachable point closest to it.
//
// Queries keep scratch state inside, so one NavMesh is used from one thread at a time.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the current mesh. On failure the mesh is left empty and the result says why.
    NavBakeResult Bake(const NavBuildInput& input);
    void Clear();
    bool IsBaked() const;
    int PolygonCount() const;

    NavPath FindPath(const glm::vec3& start, const glm::vec3& end) const;
    // The mesh point nearest to point, if one lies within maxDistance of it.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance) const;

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
