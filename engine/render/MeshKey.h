#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>

#include "engine/render/Shape.h"

namespace engine {

// Names one cached GPU mesh. Most shapes scale from one unit mesh; a capsule's caps must
// stay round, so each height-to-diameter ratio (in steps of 1/20) gets its own mesh.
struct MeshKey {
    // Round shapes come in levels of detail: 16, 12, 8, 6 or 4 segments around. What covers
    // few pixels (or shadow-map texels) takes fewer; nobody sees the facets.
    static constexpr int Details = 5;
    static constexpr int CoarseDetail = 2;

    Shape ShapeKind = Shape::Box;
    int Variant = 0;
    int Detail = 0;  // 0: finest .. Details - 1: coarsest; always 0 for flat-faced shapes

    bool operator==(const MeshKey&) const = default;
    float CapsuleRatio() const { return static_cast<float>(Variant) / 20.0f; }
    // Boxes and planes have one mesh, whatever the detail asked for.
    bool Round() const { return ShapeKind != Shape::Box && ShapeKind != Shape::Plane; }
    MeshKey WithDetail(int detail) const {
        return {ShapeKind, Variant, Round() ? std::clamp(detail, 0, Details - 1) : 0};
    }
    // At most eight segments: for the shadow map, where the soft edge hides the facets.
    MeshKey AsCoarse() const { return WithDetail(std::max(Detail, CoarseDetail)); }
    // Segments around the axis (and, for spheres, half the rings) at a level of detail.
    static int Segments(int detail) {
        static constexpr int segments[Details] = {16, 12, 8, 6, 4};
        return segments[std::clamp(detail, 0, Details - 1)];
    }
};

struct MeshKeyHash {
    std::size_t operator()(const MeshKey& k) const {
        return std::hash<int>()((static_cast<int>(k.ShapeKind) * 100003 + k.Variant) * MeshKey::Details + k.Detail);
    }
};

}  // namespace engine
