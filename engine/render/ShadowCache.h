#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawItem.h"

namespace engine {

// A rectangle of shadow-map texels, [Min, Max) on both axes.
struct TexelRect {
    glm::ivec2 Min{0};
    glm::ivec2 Max{0};

    bool Empty() const { return Max.x <= Min.x || Max.y <= Min.y; }
    bool Overlaps(const TexelRect& o) const {
        return Min.x < o.Max.x && o.Min.x < Max.x && Min.y < o.Max.y && o.Min.y < Max.y;
    }
    bool operator==(const TexelRect&) const = default;
};

// What the shadow pass has to do this frame (see ShadowCache).
struct ShadowPlan {
    // The still map is drawn again from scratch and copied whole into the live map.
    bool Full = false;
    // Regions of the still map to clear and draw again with the still casters in them.
    std::vector<TexelRect> StillRedraw;
    // Regions to copy from the still map into the live map before the moving casters go in.
    std::vector<TexelRect> Restore;
    // Indices into the frame's items: casters that kept still (in the still map) and the rest.
    std::vector<int> StillCasters;
    std::vector<int> MovingCasters;
};

// Keeps the shadow map from being drawn whole every frame. Casters that have not changed
// (same mesh, same placement) for `StillFrames` frames live in a cached "still" map; each
// frame the live map gets the still map back where last frame's moving casters were (and
// where still casters came, went or changed), and then only the moving casters are drawn
// over it. The live map is then texel for texel what drawing everything would give.
// GPU-free: it only plans the rectangles.
class ShadowCache {
public:
    static constexpr int StillFrames = 30;
    static constexpr int Tile = 32;

    explicit ShadowCache(int resolution);

    // Plans this frame for the light's view-projection `lightViewProjection`.
    void Plan(const std::vector<DrawItem>& items, const glm::mat4& lightViewProjection, ShadowPlan& plan);
    // Forgets every cached texel: the next plan is a full one.
    void Invalidate() { _valid = false; }

    // The texels an item can cover under `lightViewProjection` (an orthographic light),
    // clamped to the map; empty when wholly outside.
    static TexelRect RectOf(const DrawItem& item, const glm::mat4& lightViewProjection, int resolution);
    // Frustum planes of the part of `lightViewProjection` that lands in `rect`, for culling.
    static glm::mat4 SubProjection(const glm::mat4& lightViewProjection, const TexelRect& rect, int resolution);

private:
    struct Motion {
        std::uint64_t Hash = 0;
        int StillFrames = 0;
        std::uint64_t Seen = 0;
    };
    struct StillEntry {
        const void* Source = nullptr;
        std::uint64_t Hash = 0;
        TexelRect Rect;
        bool operator<(const StillEntry& o) const { return Source != o.Source ? Source < o.Source : Hash < o.Hash; }
        bool Same(const StillEntry& o) const { return Source == o.Source && Hash == o.Hash; }
    };

    static std::uint64_t HashOf(const DrawItem& item);
    void Mark(const TexelRect& rect, std::vector<unsigned char>& tiles) const;
    // Cuts marked tiles into rectangles (runs along rows, grown down while the run repeats).
    void Rects(std::vector<unsigned char>& tiles, std::vector<TexelRect>& out) const;

    int _resolution;
    int _tiles;  // per side
    bool _valid = false;
    std::uint64_t _frame = 0;
    glm::mat4 _lightViewProjection{0.0f};
    std::unordered_map<const void*, Motion> _motion;
    std::vector<StillEntry> _still, _nextStill;  // sorted
    std::vector<TexelRect> _lastMoving;
    std::vector<unsigned char> _restoreTiles, _redrawTiles;
};

}  // namespace engine
