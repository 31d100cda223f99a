#pragma once

namespace engine {

enum class NavPathStatus {
    Complete,  // the corners lead to the (snapped) end point
    Partial,   // the end cannot be reached; the corners lead to the closest reachable point
    Invalid,   // no mesh, or start or end is not near the mesh; there are no corners
};

const char* ToString(NavPathStatus status);

}  // namespace engine
