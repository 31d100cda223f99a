/*
 * Works out which shadow-map regions to redraw or copy, on the CPU alone. Plan hashes casters that
 * have a Source to see which kept still, gets their texels from RectOf, marks tiles where the
 * still set changed and has Rects join those into regions. Each plan builds on the one before, so
 * every plan must be carried out in order; after a skipped one or lost map contents, Invalidate
 * has to come first.
 */
#include "engine/render/ShadowCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// Tiles round up to cover the edge: 100 texels need (100 + 31) / 32 = 4 tiles, and Rects cuts the
// last one to the map.
ShadowCache::ShadowCache(int resolution)
    : _resolution(std::max(resolution, 1)), _tiles((std::max(resolution, 1) + Tile - 1) / Tile) {}

std::uint64_t ShadowCache::HashOf(const DrawItem& item) {
    // FNV-1a over the mesh and the placement: all that shapes a caster's depth.
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    // Colour and texture stay out, so recolouring a still caster does not make it count as moving.
    const int mesh[3] = {static_cast<int>(item.Mesh.ShapeKind), item.Mesh.Variant, item.Mesh.Detail};
    mix(mesh, sizeof mesh);
    mix(&item.Instance.Model, sizeof item.Instance.Model);
    return h;
}

// Bounds the item by its sphere. If the light's view is 64 metres wide on a 2048 map, a metre is
// 1/32 clip unit and a radius of 1 reaches 1024 / 32 + 2 = 34 texels. Skipping the division by w
// is valid only for an orthographic light.
TexelRect ShadowCache::RectOf(const DrawItem& item, const glm::mat4& lightViewProjection, int resolution) {
    const glm::vec4 clip = lightViewProjection * glm::vec4(item.Centre, 1.0f);
    // Clip units per metre along the light's x and y (the same for an orthographic light
    // with a square view, but taken apart to stay safe).
    const float perMetreX =
        glm::length(glm::vec3(lightViewProjection[0][0], lightViewProjection[1][0], lightViewProjection[2][0]));
    const float perMetreY =
        glm::length(glm::vec3(lightViewProjection[0][1], lightViewProjection[1][1], lightViewProjection[2][1]));
    const float half = 0.5f * static_cast<float>(resolution);
    const glm::vec2 centre = (glm::vec2(clip) * 0.5f + 0.5f) * static_cast<float>(resolution);
    // Two texels more on each side: filtering never reads farther than that.
    const glm::vec2 reach = glm::vec2(perMetreX, perMetreY) * item.Radius * half + 2.0f;
    TexelRect r;
    r.Min = glm::ivec2(glm::floor(centre - reach));
    r.Max = glm::ivec2(glm::ceil(centre + reach));
    r.Min = glm::clamp(r.Min, glm::ivec2(0), glm::ivec2(resolution));
    r.Max = glm::clamp(r.Max, glm::ivec2(0), glm::ivec2(resolution));
    return r;
}

// Zooms the rectangle up to the full clip range and leaves depth alone. Texels 0 to 512 of 2048
// span -1 to -0.5, which gives scale 4 and offset 3, so the ends map to -1 and 1. The rectangle
// must not be empty, since the offsets divide by its size.
glm::mat4 ShadowCache::SubProjection(const glm::mat4& lightViewProjection, const TexelRect& rect, int resolution) {
    const float res = static_cast<float>(resolution);
    const glm::vec2 lo = glm::vec2(rect.Min) / res * 2.0f - 1.0f;
    const glm::vec2 hi = glm::vec2(rect.Max) / res * 2.0f - 1.0f;
    const glm::vec2 scale = 2.0f / glm::max(hi - lo, glm::vec2(1e-6f));
    glm::mat4 zoom(1.0f);
    zoom[0][0] = scale.x;
    zoom[1][1] = scale.y;
    zoom[3][0] = -(hi.x + lo.x) / (hi.x - lo.x);
    zoom[3][1] = -(hi.y + lo.y) / (hi.y - lo.y);
    return zoom * lightViewProjection;
}

void ShadowCache::Mark(const TexelRect& rect, std::vector<unsigned char>& tiles) const {
    // An empty rectangle at 0 would otherwise mark tile 0, because (0 - 1) / 32 truncates to 0.
    if (rect.Empty()) return;
    const glm::ivec2 lo = rect.Min / Tile;
    const glm::ivec2 hi = glm::min((rect.Max - 1) / Tile, glm::ivec2(_tiles - 1));
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x) tiles[static_cast<std::size_t>(y) * _tiles + x] = 1;
}

// Clears the rows it merges, so the tiles cannot be used again afterwards.
void ShadowCache::Rects(std::vector<unsigned char>& tiles, std::vector<TexelRect>& out) const {
    out.clear();
    const auto at = [&](int x, int y) -> unsigned char& { return tiles[static_cast<std::size_t>(y) * _tiles + x]; };
    for (int y = 0; y < _tiles; ++y) {
        for (int x = 0; x < _tiles;) {
            if (!at(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < _tiles && at(end, y)) ++end;
            // Grow down while the next row has this very run.
            int bottom = y + 1;
            // Only the run's own columns are tested; a wider row still joins, and its other tiles
            // form rectangles later.
            while (bottom < _tiles) {
                bool same = true;
                for (int i = x; i < end && same; ++i) same = at(i, bottom) != 0;
                if (!same) break;
                for (int i = x; i < end; ++i) at(i, bottom) = 0;
                ++bottom;
            }
            TexelRect r;
            r.Min = {x * Tile, y * Tile};
            r.Max = glm::min(glm::ivec2(end * Tile, bottom * Tile), glm::ivec2(_resolution));
            out.push_back(r);
            x = end;
        }
    }
}

void ShadowCache::Plan(const std::vector<DrawItem>& items, const glm::mat4& lightViewProjection, ShadowPlan& plan) {
    ++_frame;
    // The comparison is exact, as any change of the light moves the texels of every caster.
    plan.Full = !_valid || lightViewProjection != _lightViewProjection;
    plan.StillRedraw.clear();
    plan.Restore.clear();
    plan.StillCasters.clear();
    plan.MovingCasters.clear();

    // Which casters kept still, and what the still map should hold now.
    _nextStill.clear();
    std::vector<TexelRect> moving;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!item.CastShadows) continue;
        const int index = static_cast<int>(i);
        bool still = false;
        std::uint64_t hash = 0;
        if (item.Source) {
            hash = HashOf(item);
            Motion& m = _motion[item.Source];
            // Seen is 0 only in a new entry, because _frame starts at 1. A caster first seen in
            // frame 1 and unchanged since turns still in frame 31.
            if (m.Seen != 0 && m.Hash == hash)
                ++m.StillFrames;
            else
                m.StillFrames = 0;
            m.Hash = hash;
            m.Seen = _frame;
            still = m.StillFrames >= StillFrames;
        }
        const TexelRect rect = RectOf(item, lightViewProjection, _resolution);
        if (still) {
            plan.StillCasters.push_back(index);
            _nextStill.push_back({item.Source, hash, rect});
        } else {
            plan.MovingCasters.push_back(index);
            moving.push_back(rect);
        }
    }
    // A source that cast nothing this frame starts counting afresh when it returns.
    std::erase_if(_motion, [this](const auto& entry) { return entry.second.Seen != _frame; });
    std::sort(_nextStill.begin(), _nextStill.end());

    const std::size_t tileCount = static_cast<std::size_t>(_tiles) * _tiles;
    if (!plan.Full) {
        // Still casters that came, went or changed leave their old and new texels dirty.
        _redrawTiles.assign(tileCount, 0);
        // Both lists are sorted alike, so one walk in step finds entries present on one side only.
        std::size_t a = 0, b = 0;
        while (a < _still.size() || b < _nextStill.size()) {
            if (b == _nextStill.size() || (a < _still.size() && _still[a] < _nextStill[b])) {
                Mark(_still[a++].Rect, _redrawTiles);
            } else if (a == _still.size() || _nextStill[b] < _still[a]) {
                Mark(_nextStill[b++].Rect, _redrawTiles);
            } else {
                if (!(_still[a].Rect == _nextStill[b].Rect)) {
                    Mark(_still[a].Rect, _redrawTiles);
                    Mark(_nextStill[b].Rect, _redrawTiles);
                }
                ++a;
                ++b;
            }
        }
        // A 2048 map has 64 x 64 = 4096 tiles, so 2049 dirty ones force a full pass and 2048 do
        // not.
        const auto dirty = static_cast<std::size_t>(std::count(_redrawTiles.begin(), _redrawTiles.end(), 1));
        // Past half the map one whole pass is cheaper than many pieces.
        if (dirty * 2 > tileCount) plan.Full = true;
    }

    if (!plan.Full) {
        // Copied before Rects alters the tiles. Restoring also covers last frame's movers, whose
        // old shadows would otherwise stay in the live map.
        _restoreTiles = _redrawTiles;
        for (const TexelRect& r : _lastMoving) Mark(r, _restoreTiles);
        Rects(_redrawTiles, plan.StillRedraw);
        Rects(_restoreTiles, plan.Restore);
    }
    _still.swap(_nextStill);
    _lastMoving.swap(moving);
    _lightViewProjection = lightViewProjection;
    _valid = true;
}

}  // namespace engine
