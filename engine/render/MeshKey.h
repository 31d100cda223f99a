#pragma once
#include <cstddef>
#include <functional>

#include "engine/render/Shape.h"

namespace engine {

// Names one cached GPU mesh. Most shapes scale from one unit mesh; a capsule's caps must
// stay round, so each height-to-diameter ratio (in steps of 1/20) gets its own mesh.
struct MeshKey {
    Shape ShapeKind = Shape::Box;
    int Variant = 0;
    // Fewer segments: for the shadow map, where nobody sees the facets.
    bool Coarse = false;

    bool operator==(const MeshKey&) const = default;
    float CapsuleRatio() const { return static_cast<float>(Variant) / 20.0f; }
    MeshKey AsCoarse() const { return {ShapeKind, Variant, true}; }
};

struct MeshKeyHash {
    std::size_t operator()(const MeshKey& k) const {
        return std::hash<int>()((static_cast<int>(k.ShapeKind) * 100003 + k.Variant) * 2 + (k.Coarse ? 1 : 0));
    }
};

}  // namespace engine
