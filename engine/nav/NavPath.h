#pragma once

#include "engine/nav/NavPathStatus.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {

// The first corner is the start snapped onto the mesh, the last one the end snapped onto the
// mesh (or, for a partial path, the reachable point closest to the end).
struct NavPath {
    NavPathStatus Status = NavPathStatus::Invalid;
    std::vector<glm::vec3> Corners;
};

}  // namespace engine
