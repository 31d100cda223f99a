#pragma once

#include "engine/nav/NavBoxComponent.h"

namespace engine {

// Marks its object as walkable floor: the top face of its box is where the navigation mesh
// is baked.
class NavSurface : public NavBoxComponent {};

}  // namespace engine
