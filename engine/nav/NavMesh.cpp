/*
 * Bakes a Detour navigation mesh and answers path and nearest point queries on it. Bake passes the
 * input through gathering, the Recast build and loading, and each stage runs only if the one
 * before gave no error. The result is a single tile whose bytes Impl keeps alive for the mesh,
 * while the query object in turn refers to the mesh. Queries first snap their points to a polygon,
 * and FindPath then searches for a polygon corridor and pulls it tight into corners.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavInputGeometry.h"
#include "engine/nav/NavRecastBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>

#include <array>
#include <vector>

namespace engine {

namespace {

// Enough for a path across a large store; the search gives up (Partial) beyond it.
constexpr int MaxSearchNodes = 8192;
// Both limits size fixed arrays on the stack in FindPath. A route that exceeds either is cut short
// and reported as Partial.
constexpr int MaxPathPolygons = 2048;
constexpr int MaxCorners = 512;

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

}  // namespace

class NavMesh::Impl {
public:
    // Members are destroyed in reverse order, so the query goes before the mesh and the mesh
    // before its bytes. Clear keeps the same order.
    std::vector<unsigned char> TileData;  // owned here; the Detour mesh points into it
    std::unique_ptr<dtNavMesh, NavMeshDeleter> Mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> Query;
    dtQueryFilter Filter;
    glm::vec3 SearchHalfExtents{2.0f};

    void Clear() {
        Query.reset();
        Mesh.reset();
        TileData.clear();
    }

    std::string Load() {
        Mesh.reset(dtAllocNavMesh());
        Query.reset(dtAllocNavMeshQuery());
        if (!Mesh || !Query) return "out of memory for the navigation mesh";
        // The zero flags leave ownership of the bytes with TileData; Detour will not free them.
        if (dtStatusFailed(Mesh->init(TileData.data(), static_cast<int>(TileData.size()), 0)))
            return "loading the baked tile failed";
        if (dtStatusFailed(Query->init(Mesh.get(), MaxSearchNodes))) return "setting up path queries failed";
        return {};
    }

    // The nearest polygon and the point on it, or 0 when nothing is inside the box.
    dtPolyRef Snap(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3& snapped) const {
        dtPolyRef ref = 0;
        // Detour reports success even when the box holds no polygon and then leaves ref at 0, so
        // callers test the returned reference.
        if (dtStatusFailed(Query->findNearestPoly(&point.x, &halfExtents.x, &Filter, &ref, &snapped.x))) return 0;
        return ref;
    }
};

NavMesh::NavMesh() : _impl(std::make_unique<Impl>()) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Impl to destroy
// it.
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

NavBakeResult NavMesh::Bake(const NavBuildInput& input) {
    // The old mesh must be released before Build rewrites the bytes it points into.
    _impl->Clear();
    NavInputGeometry geometry;
    std::string error = NavInputGeometry::Gather(input, geometry);
    if (error.empty()) error = NavRecastBuilder::Build(geometry, input.Agent, _impl->TileData);
    if (error.empty()) error = _impl->Load();
    if (!error.empty()) {
        _impl->Clear();
        return {false, "navigation bake: " + error};
    }
    _impl->SearchHalfExtents = input.Agent.SearchHalfExtents;
    return {true, {}};
}

void NavMesh::Clear() { _impl->Clear(); }

bool NavMesh::IsBaked() const { return _impl->Query != nullptr; }

int NavMesh::PolygonCount() const {
    if (!_impl->Mesh) return 0;
    const dtNavMesh& mesh = *_impl->Mesh;
    const dtMeshTile* tile = mesh.getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

NavPath NavMesh::FindPath(const glm::vec3& start, const glm::vec3& end) const {
    NavPath path;
    if (!IsBaked()) return path;
    glm::vec3 from(0.0f);
    glm::vec3 to(0.0f);
    const dtPolyRef startRef = _impl->Snap(start, _impl->SearchHalfExtents, from);
    const dtPolyRef endRef = _impl->Snap(end, _impl->SearchHalfExtents, to);
    if (startRef == 0 || endRef == 0) return path;

    std::array<dtPolyRef, MaxPathPolygons> polygons{};
    int polygonCount = 0;
    const dtStatus found = _impl->Query->findPath(startRef, endRef, &from.x, &to.x, &_impl->Filter, polygons.data(),
                                                  &polygonCount, MaxPathPolygons);
    if (dtStatusFailed(found) || polygonCount == 0) return path;

    // Both tests matter: a search that gave up is flagged as partial, while a corridor cut off at
    // MaxPathPolygons shows only by its last polygon not being endRef.
    bool complete =
        polygons[static_cast<std::size_t>(polygonCount - 1)] == endRef && !dtStatusDetail(found, DT_PARTIAL_RESULT);
    if (!complete) {
        // Aim at the point of the last reached polygon nearest to the end.
        glm::vec3 closest = to;
        _impl->Query->closestPointOnPoly(polygons[static_cast<std::size_t>(polygonCount - 1)], &to.x, &closest.x,
                                         nullptr);
        to = closest;
    }

    std::array<float, MaxCorners * 3> corners{};
    int cornerCount = 0;
    const dtStatus straightened = _impl->Query->findStraightPath(
        &from.x, &to.x, polygons.data(), polygonCount, corners.data(), nullptr, nullptr, &cornerCount, MaxCorners);
    if (dtStatusFailed(straightened) || cornerCount == 0) return path;
    // More than MaxCorners corners: the ones that fit are kept, but they stop short of the target.
    if (dtStatusDetail(straightened, DT_BUFFER_TOO_SMALL)) complete = false;

    path.Status = complete ? NavPathStatus::Complete : NavPathStatus::Partial;
    path.Corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.Corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return path;
}

std::optional<glm::vec3> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance) const {
    // The negated comparison also turns away NaN.
    if (!IsBaked() || !(maxDistance >= 0.0f)) return std::nullopt;
    glm::vec3 snapped(0.0f);
    if (_impl->Snap(point, glm::vec3(maxDistance), snapped) == 0) return std::nullopt;
    // The search box reaches further at its corners than along its axes: with maxDistance 1 it can
    // yield a point about 1.73 away.
    if (glm::distance(point, snapped) > maxDistance) return std::nullopt;
    return snapped;
}

}  // namespace engine
