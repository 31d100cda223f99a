#pragma once

#include "engine/nav/NavAgentSettings.h"
#include "engine/nav/NavBox.h"
#include "engine/nav/NavTriangleMesh.h"

#include <vector>

namespace engine {

struct NavBuildInput {
    std::vector<NavTriangleMesh> Meshes;
    std::vector<NavBox> WalkableBoxes;
    // Never walkable: the floor under each obstacle's footprint is removed, and the agent keeps
    // Radius away from it.
    std::vector<NavBox> Obstacles;
    NavAgentSettings Agent;
};

}  // namespace engine
