#pragma once
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Pose.h"

namespace engine {

// One solid shape of a body, already scaled, placed relative to the body's origin.
struct ShapePart {
    ColliderShape Shape;
    Pose Local;

    bool operator==(const ShapePart&) const = default;
};

}  // namespace engine
