/*
 * Turns the gathered triangles and footprints into the bytes of one Detour tile. Build converts
 * the agent's metres to grid cells, rejects grids that are too large, then voxelises the
 * triangles, filters and erodes the walkable cells, and traces them into regions, contours and
 * polygons. Obstacles are not voxelised; they are stamped onto the compact field between filtering
 * and erosion. Each stage reads the output of the one before, so the order is fixed, and Recast's
 * errors are gathered in one log that is added to the failure message.
 */
#include "engine/nav/NavRecastBuilder.h"

#include "engine/nav/NavBuildLog.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>

namespace engine {

namespace {

// Recast objects must go back through Recast's own free functions. Holding them in unique_ptr with
// these deleters covers every early return in Build.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* field) const { rcFreeHeightField(field); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* field) const { rcFreeCompactHeightfield(field); }
};
struct ContoursDeleter {
    void operator()(rcContourSet* contours) const { rcFreeContourSet(contours); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* mesh) const { rcFreePolyMesh(mesh); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* detail) const { rcFreePolyMeshDetail(detail); }
};

constexpr unsigned short WalkableFlag = 1;
// Detour stores at most six vertices per polygon and refuses a mesh built with more.
constexpr int MaxVertsPerPolygon = 6;
// Pieces of floor smaller than this, cut off from everything else, are dropped as noise.
constexpr float MinIslandArea = 0.25f;   // m^2
// Regions smaller than this are joined to a neighbour where possible, which gives fewer polygons.
constexpr float MergeRegionArea = 4.0f;  // m^2
constexpr float MaxEdgeLength = 12.0f;   // m
// Contour simplification may move an edge by this many cells; kept small so that carved corners
// stay close to the agent radius.
constexpr float MaxSimplificationCells = 0.9f;
// Recast removes only cells whose centre an obstacle covers, and its erosion measures diagonals a
// little short; growing each footprint by this many cells first keeps turned obstacles at least
// the agent radius from the mesh (measured: half a cell still let corners come 0.05 m closer).
constexpr float ObstacleGrowthCells = 0.75f;

std::string Failed(const char* step, const NavBuildLog& log) {
    std::string message = std::string(step) + " failed";
    if (!log.Errors().empty()) message += ": " + log.Errors();
    return message;
}

rcConfig MakeConfig(const NavInputGeometry& geometry, const NavAgentSettings& agent) {
    rcConfig config;
    std::memset(&config, 0, sizeof(config));
    config.cs = agent.CellSize;
    config.ch = agent.CellHeight;
    config.walkableSlopeAngle = agent.MaxSlopeDegrees;
    // Height and radius round up and climb rounds down, so the grid never grants the agent more
    // than its settings. With cells 0.2 high, a Height of 1.7 gives 9 cells and a MaxClimb of 0.5
    // gives 2; with cells 0.125 wide, a Radius of 0.3 gives 3.
    config.walkableHeight = std::max(3, static_cast<int>(std::ceil(agent.Height / agent.CellHeight)));
    config.walkableClimb =
        std::min(config.walkableHeight - 1, static_cast<int>(std::floor(agent.MaxClimb / agent.CellHeight)));
    config.walkableRadius = static_cast<int>(std::ceil(agent.Radius / agent.CellSize));
    config.maxEdgeLen = static_cast<int>(MaxEdgeLength / agent.CellSize);
    config.maxSimplificationError = MaxSimplificationCells;
    // Areas are counted in cells: at CellSize 0.25 the two limits become 4 and 64. Cells of more
    // than 0.5 m truncate the first to 0, and then no island is dropped.
    config.minRegionArea = static_cast<int>(MinIslandArea / (agent.CellSize * agent.CellSize));
    config.mergeRegionArea = static_cast<int>(MergeRegionArea / (agent.CellSize * agent.CellSize));
    config.maxVertsPerPoly = MaxVertsPerPolygon;
    // The two detail settings are in metres, unlike the cell counts above.
    config.detailSampleDist = 6.0f * agent.CellSize;
    config.detailSampleMaxError = agent.CellHeight;
    // A cell of margin on each side: surfaces flat along x or z would otherwise give a grid zero
    // cells wide, which Recast's rasterizer does not survive.
    config.bmin[0] = geometry.Min.x - agent.CellSize;
    config.bmin[1] = geometry.Min.y;
    config.bmin[2] = geometry.Min.z - agent.CellSize;
    config.bmax[0] = geometry.Max.x + agent.CellSize;
    config.bmax[1] = geometry.Max.y;
    config.bmax[2] = geometry.Max.z + agent.CellSize;
    // Here height is the number of cells along z, not a vertical size. A floor 10 m wide at
    // CellSize 0.25 gets 10.5 / 0.25 = 42 cells with its margins.
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

// Runs before anything is allocated, since the height field's memory grows with width times
// height. Returns an empty string when the grid fits.
std::string CheckGridSize(const rcConfig& config, const NavInputGeometry& geometry) {
    std::ostringstream out;
    // Recast stores span heights in 13 bits and silently clamps taller ones.
    const float tallest = static_cast<float>(RC_SPAN_MAX_HEIGHT) * config.ch;
    if (geometry.Max.y - geometry.Min.y >= tallest) {
        out << "walkable surfaces span " << geometry.Max.y - geometry.Min.y << " m in height; at CellHeight "
            << config.ch << " m at most " << tallest << " m fit, raise CellHeight";
        return out.str();
    }
    if (config.width <= NavRecastBuilder::MaxCellsPerSide && config.height <= NavRecastBuilder::MaxCellsPerSide)
        return {};
    out << "walkable surfaces span " << geometry.Max.x - geometry.Min.x << " x " << geometry.Max.z - geometry.Min.z
        << " m, which at CellSize " << config.cs << " m is " << config.width << " x " << config.height
        << " cells; at most " << NavRecastBuilder::MaxCellsPerSide << " per side are allowed, raise CellSize";
    return out.str();
}

// Obstacles become unwalkable before the erosion, so the erosion keeps the agent radius clear of
// them as it does of floor edges.
void MarkObstacles(NavBuildLog& log, const NavInputGeometry& geometry, const NavAgentSettings& agent,
                   rcCompactHeightfield& field) {
    std::vector<float> outline;
    std::vector<float> grown;
    for (const NavFootprint& footprint : geometry.Footprints) {
        // Recast wants x, y, z triples. The y written here does not decide what is marked; the
        // height range is passed separately below.
        outline.clear();
        for (const glm::vec2& point : footprint.Points) {
            outline.push_back(point.x);
            outline.push_back(footprint.MinY);
            outline.push_back(point.y);
        }
        const int count = static_cast<int>(footprint.Points.size());
        // Bevelling doubles the corners; Recast wants room for one more pair on top.
        const int grownCapacity = count * 2 + 2;
        grown.assign(static_cast<std::size_t>(grownCapacity) * 3, 0.0f);
        // The counter-clockwise order of the footprint makes a positive distance push the edges
        // outward; the reverse order would shrink the obstacle.
        const int grownCount =
            rcOffsetPoly(outline.data(), count, ObstacleGrowthCells * agent.CellSize, grown.data(), grownCapacity);
        // Falls back to the plain outline if growing produced nothing. As for heights, an obstacle
        // whose underside is at 2.5 blocks an agent 1.8 tall on floors from 0.7 up to the
        // obstacle's top.
        const float* verts = grownCount > 0 ? grown.data() : outline.data();
        // A floor counts as covered when an agent standing on it would overlap the obstacle.
        rcMarkConvexPolyArea(&log, verts, grownCount > 0 ? grownCount : count, footprint.MinY - agent.Height,
                             footprint.MaxY, RC_NULL_AREA, field);
    }
}

}  // namespace

std::string NavRecastBuilder::Build(const NavInputGeometry& geometry, const NavAgentSettings& agent,
                                    std::vector<unsigned char>& tileData) {
    tileData.clear();
    NavBuildLog log;
    rcConfig config = MakeConfig(geometry, agent);
    if (std::string error = CheckGridSize(config, geometry); !error.empty()) return error;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&log, *solid, config.width, config.height, config.bmin, config.bmax, config.cs, config.ch))
        return Failed("creating the height field", log);

    const int vertexCount = static_cast<int>(geometry.Vertices.size() / 3);
    const int triangleCount = static_cast<int>(geometry.Triangles.size() / 3);
    // Triangles start out unwalkable and the next call marks only those facing up within the slope
    // limit. The others are still rasterized, so walls and ceilings limit the space above the
    // floor.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&log, config.walkableSlopeAngle, geometry.Vertices.data(), vertexCount,
                            geometry.Triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&log, geometry.Vertices.data(), vertexCount, geometry.Triangles.data(), areas.data(),
                              triangleCount, *solid, config.walkableClimb))
        return Failed("rasterizing the surfaces", log);

    // This filter makes low steps walkable again, while the next two only take walkability away.
    // Run after them, it could restore ledges or cramped spots they had rejected.
    rcFilterLowHangingWalkableObstacles(&log, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&log, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&log, config.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> field(rcAllocCompactHeightfield());
    if (!field || !rcBuildCompactHeightfield(&log, config.walkableHeight, config.walkableClimb, *solid, *field))
        return Failed("compacting the height field", log);
    // Nothing below reads the solid field, so freeing it now lowers peak memory.
    solid.reset();

    MarkObstacles(log, geometry, agent, *field);
    if (!rcErodeWalkableArea(&log, config.walkableRadius, *field)) return Failed("eroding by the agent radius", log);
    // Region building grows its regions from this distance field, so it has to come first.
    if (!rcBuildDistanceField(&log, *field)) return Failed("building the distance field", log);
    if (!rcBuildRegions(&log, *field, 0, config.minRegionArea, config.mergeRegionArea))
        return Failed("building regions", log);

    std::unique_ptr<rcContourSet, ContoursDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&log, *field, config.maxSimplificationError, config.maxEdgeLen, *contours))
        return Failed("building contours", log);

    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&log, *contours, config.maxVertsPerPoly, *polygons))
        return Failed("building polygons", log);
    // Recast does not treat an empty result as an error, and Detour would refuse it later with a
    // packing message that hides the real cause.
    if (polygons->npolys == 0)
        return "no walkable area is left: the surfaces are too steep, too small for the agent "
               "(radius, height) or covered by obstacles";

    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&log, *polygons, *field, config.detailSampleDist, config.detailSampleMaxError, *detail))
        return Failed("building the detail mesh", log);

    // The default query filter passes only polygons with at least one flag set, so without this
    // step no query would find any floor.
    for (int i = 0; i < polygons->npolys; ++i)
        polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? WalkableFlag : 0;

    dtNavMeshCreateParams params;
    // Zeroed fields mean no off-mesh links and a tile at grid position 0, 0.
    std::memset(&params, 0, sizeof(params));
    // These pointers are borrowed, so polygons and detail must outlive the packing call.
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these three in metres, hence the agent's own values and not the rounded cell
    // counts in config.
    params.walkableHeight = agent.Height;
    params.walkableRadius = agent.Radius;
    params.walkableClimb = agent.MaxClimb;
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        std::ostringstream out;
        out << "packing the mesh failed (" << polygons->nverts << " vertices, " << polygons->npolys
            << " polygons; a single tile holds fewer than 65535 vertices, raise CellSize)";
        return out.str();
    }
    // The block comes from Detour's allocator, so it is copied into the caller's vector and
    // returned with dtFree, not delete.
    tileData.assign(data, data + dataSize);
    dtFree(data);
    return {};
}

}  // namespace engine
