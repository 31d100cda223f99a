#pragma once

#include "engine/nav/NavAgentSettings.h"
#include "engine/nav/NavInputGeometry.h"

#include <string>
#include <vector>

namespace engine {

// Runs the Recast voxel pipeline over one tile covering the whole input and packs the result as
// Detour tile data.
class NavRecastBuilder {
public:
    // Empty on success; otherwise tileData is empty and the message says which step failed.
    static std::string Build(const NavInputGeometry& geometry, const NavAgentSettings& agent,
                             std::vector<unsigned char>& tileData);

    // One side of the tile may have at most this many cells, which bounds the bake's memory.
    static constexpr int MaxCellsPerSide = 2048;
};

}  // namespace engine
