#pragma once

#include "engine/nav/NavBoxComponent.h"

namespace engine {

// Keeps walkers out of its box: the floor under the box's footprint, and the agent radius
// around it, is cut out of the navigation mesh. Switching one on or off (a shelf bought, a
// door opened) bakes the mesh again.
class NavObstacle : public NavBoxComponent {};

}  // namespace engine
