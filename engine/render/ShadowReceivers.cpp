/*
 * Decides for each visible item whether its pixels need the shadow map, from a ground grid that
 * holds the two highest caster tops per cell. Pick sets the light and grid state first, rebuilds
 * or restores the still casters' marks, adds this frame's movers, and only then asks the grid
 * about items. Large flat items go through Cut, which classifies them piece by piece and appends
 * merged planes to the item list. Where the answer is uncertain the code leans towards the lookup,
 * which costs time but loses no shadow.
 */
#include "engine/render/ShadowReceivers.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Past this many pieces a side, a box is cut no finer.
constexpr int MaxPieces = 96;
// Neighbouring pieces overlap by this much (world units, each side), so rounding never
// opens a hairline between them.
constexpr float Overlap = 0.0005f;
// Marks a piece already covered by an emitted plane. It must differ from the ShadowReceive values,
// which share the same array.
constexpr unsigned char Done = 0xFF;
// A box's faces are drawn as planes this thin (of the box's own height): a plane needs
// some thickness for its normal to come through the inverse transpose.
constexpr float Flat = 1e-3f;

// Whole steps of `step` in `value`, rounded down, kept to where an int holds them (far,
// huge or broken bounds must not overflow the cast).
int Steps(float value, float step) {
    // Negative values round away from zero, so -Steps(-v, s) rounds up: 1.2 m in steps of 0.5
    // gives -floor(-2.4) = 3. NaN is tested apart because clamp would let it through.
    const float steps = std::floor(value / step);
    return steps != steps ? 0 : static_cast<int>(std::clamp(steps, -1e6f, 1e6f));
}

// A zero axis passes here; the piece count in Cuttable is what rejects it.
bool Horizontal(const glm::vec3& axis) { return std::abs(axis.y) <= 1e-3f * glm::length(axis); }

}  // namespace

std::uintptr_t ShadowReceivers::Id(const std::vector<DrawItem>& items, int index) {
    // Odd numbers for what has no source: no object's address is odd.
    if (const void* source = items[index].Source) return reinterpret_cast<std::uintptr_t>(source);
    // Index 0 gives 1 and index 3 gives 7, so no id is 0, the value of an empty cell.
    return (static_cast<std::uintptr_t>(index) << 1) | 1u;
}

// Summing the absolute columns gives the tightest upright box around the turned unit cube: a 2 by
// 2 footprint turned 45 degrees gets a half width of 0.5 * (1.41 + 1.41) = 1.41.
void ShadowReceivers::BoundsOf(const DrawItem& item, glm::vec3& min, glm::vec3& max) {
    const glm::mat4& m = item.Instance.Model;
    const glm::vec3 centre(m[3]);
    const glm::vec3 half = 0.5f * (glm::abs(glm::vec3(m[0])) + glm::abs(glm::vec3(m[1])) + glm::abs(glm::vec3(m[2])));
    min = centre - half;
    max = centre + half;
}

// A slab from 0 to 0.2 answers 0.2. A crate from 0 to 1 answers 0, since a caster lower than its
// top can still shade its sides.
float ShadowReceivers::ReceiveHeight(const glm::vec3& min, const glm::vec3& max) {
    return max.y - min.y <= SlabHeight ? max.y : min.y;
}

// Tests x and y only and does not divide by w, so it relies on an orthographic light matrix. At
// 0.05 clip units per metre a sphere of radius 2 reaches 0.1, so one centred at x = 0.95 spans
// 0.85 to 1.05 and is Partly.
ShadowReceivers::Coverage ShadowReceivers::InMap(const glm::vec3& centre, float radius) const {
    const glm::vec4 clip = _lightViewProjection * glm::vec4(centre, 1.0f);
    const glm::vec2 reach = _clipPerMetre * radius;
    const glm::vec2 lo = glm::vec2(clip) - reach;
    const glm::vec2 hi = glm::vec2(clip) + reach;
    if (hi.x <= -1.0f || hi.y <= -1.0f || lo.x >= 1.0f || lo.y >= 1.0f) return Coverage::Outside;
    if (lo.x > -1.0f && lo.y > -1.0f && hi.x < 1.0f && hi.y < 1.0f) return Coverage::Inside;
    return Coverage::Partly;
}

// Fills the range even when it returns false. Mark ignores the result and clamps the range;
// Reached takes false as a possible shadow.
bool ShadowReceivers::CellRange(const glm::vec3& min, const glm::vec3& max, glm::ivec2& lo, glm::ivec2& hi) const {
    lo = {Steps(min.x - _origin.x, CellSize), Steps(min.z - _origin.y, CellSize)};
    hi = {Steps(max.x - _origin.x, CellSize), Steps(max.z - _origin.y, CellSize)};
    return lo.x >= 0 && lo.y >= 0 && hi.x < _side && hi.y < _side;
}

// A box wholly off the grid clamps to an empty range and marks nothing. Tops 2, 3 and 2.5 from
// three casters leave Top 3 and Next 2.5; an equal top goes into Next, so neither caster hides the
// other.
void ShadowReceivers::Mark(const glm::vec3& min, const glm::vec3& max, float top, std::uintptr_t caster) {
    glm::ivec2 lo, hi;
    CellRange(min, max, lo, hi);
    lo = glm::max(lo, glm::ivec2(0));
    hi = glm::min(hi, glm::ivec2(_side - 1));
    for (int z = lo.y; z <= hi.y; ++z)
        for (int x = lo.x; x <= hi.x; ++x) {
            Cell& c = _cells[static_cast<std::size_t>(z) * _side + x];
            // The steps of one swept footprint overlap. Without this test a caster's own top could
            // land in Next and make it seem shadowed by another.
            if (c.Caster == caster) continue;
            if (top > c.Top) {
                c.Next = c.Top;
                c.Top = top;
                c.Caster = caster;
            } else if (top > c.Next) {
                c.Next = top;
            }
        }
}

void ShadowReceivers::MarkSwept(const DrawItem& item, std::uintptr_t caster, bool moving) {
    // Outside the map a caster throws no shadow that is looked up.
    if (InMap(item.Centre, item.Radius) == Coverage::Outside) return;
    glm::vec3 min, max;
    BoundsOf(item, min, max);
    // The footprint swept along the light down to the lowest item, in steps of a cell.
    const glm::vec2 reach = _sweep * std::max(max.y - _floor, 0.0f);
    // A reach of 1.5 m gives 3 steps and so 4 marks, both ends included. An overhead light gives 0
    // steps and one mark, which is why the fraction below is not computed then. Each step keeps
    // the full top height, which may mark too much but not too little.
    const int steps = std::clamp(-Steps(-glm::length(reach), CellSize), 0, 256);
    for (int k = 0; k <= steps; ++k) {
        const glm::vec2 at = steps > 0 ? reach * (static_cast<float>(k) / static_cast<float>(steps)) : glm::vec2(0.0f);
        Mark(min + glm::vec3(at.x, 0.0f, at.y), max + glm::vec3(at.x, 0.0f, at.y), max.y, caster);
        // AddMovers needs these boxes because a cut slab's kept kinds know nothing of movers.
        if (moving) _moving.push_back({glm::vec2(min.x, min.z) + at, glm::vec2(max.x, max.z) + at, max.y, caster});
    }
}

bool ShadowReceivers::Reached(const glm::vec3& min, const glm::vec3& max, float height, std::uintptr_t self) const {
    glm::ivec2 lo, hi;
    // Off the grid nothing is known: take the lookup.
    if (!CellRange(min, max, lo, hi)) return true;
    const float above = height + Clearance;
    for (int z = lo.y; z <= hi.y; ++z)
        for (int x = lo.x; x <= hi.x; ++x) {
            const Cell& c = _cells[static_cast<std::size_t>(z) * _side + x];
            // A caster's own mark does not count against it, so Next stands in for Top there. The
            // Clearance keeps near-level items apart: a rug with its top at 0.02 does not make a
            // floor at 0 look the map up.
            if ((c.Caster == self ? c.Next : c.Top) > above) return true;
        }
    return false;
}

// Pieces are unit planes scaled to size, so a texture would start again on each, and their
// overlapping edges would blend twice if transparent.
bool ShadowReceivers::Cuttable(const DrawItem& item) {
    if (item.Mesh.ShapeKind != Shape::Box && item.Mesh.ShapeKind != Shape::Plane) return false;
    if (item.Texture || item.Transparent) return false;
    const glm::mat4& m = item.Instance.Model;
    if (!Horizontal(glm::vec3(m[0])) || !Horizontal(glm::vec3(m[2]))) return false;
    const float x = glm::length(glm::vec3(m[0]));
    const float z = glm::length(glm::vec3(m[2]));
    // At least four pieces are needed: 1 by 1 m gives 2 * 2 and is cut, 1.5 by 0.5 m gives 3 * 1
    // and is not. A zero-length side gives 0, which keeps Cut and AddMovers from dividing by zero.
    return std::ceil(x / PieceSize) * std::ceil(z / PieceSize) >= 4.0f;
}

// Reads whatever _cells holds at the time, which Cut uses to test against the still casters alone.
// The pieces are equal in size, so one half extent serves them all, and each spans the item's
// whole height. With nx = 4 the first centre lies at -0.5 + 0.5 / 4 = -0.375. Only an item partly
// in the map needs the test per piece.
void ShadowReceivers::Classify(const DrawItem& whole, std::uintptr_t self, Coverage coverage, int nx, int nz,
                               std::vector<unsigned char>& kinds) const {
    const glm::mat4& m = whole.Instance.Model;
    const glm::vec3 half = glm::abs(glm::vec3(m[0])) * (0.5f / static_cast<float>(nx)) +
                           glm::abs(glm::vec3(m[1])) * 0.5f +
                           glm::abs(glm::vec3(m[2])) * (0.5f / static_cast<float>(nz));
    const float radius = glm::length(half);
    kinds.assign(static_cast<std::size_t>(nx) * nz, 0);
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            const glm::vec3 local(-0.5f + (static_cast<float>(i) + 0.5f) / static_cast<float>(nx), 0.0f,
                                  -0.5f + (static_cast<float>(j) + 0.5f) / static_cast<float>(nz));
            const glm::vec3 centre(m * glm::vec4(local, 1.0f));
            const glm::vec3 lo = centre - half;
            const glm::vec3 hi = centre + half;
            const ShadowReceive kind = coverage == Coverage::Partly && InMap(centre, radius) == Coverage::Outside
                                           ? ShadowReceive::None
                                       : Reached(lo, hi, ReceiveHeight(lo, hi), self) ? ShadowReceive::Map
                                                                                      : ShadowReceive::Self;
            kinds[static_cast<std::size_t>(j) * nx + i] = static_cast<unsigned char>(kind);
        }
}

// Raises pieces from Self to Map under a mover's reach. None stays as it is, since those pieces
// lie outside the map.
void ShadowReceivers::AddMovers(const DrawItem& whole, std::uintptr_t self, int nx, int nz) {
    const glm::mat4& m = whole.Instance.Model;
    const glm::vec2 centre(m[3].x, m[3].z);
    const glm::vec2 axisX(m[0].x, m[0].z);
    const glm::vec2 axisZ(m[2].x, m[2].z);
    glm::vec3 min, max;
    BoundsOf(whole, min, max);
    const float above = ReceiveHeight(min, max) + Clearance;
    const glm::vec2 lo(min.x, min.z), hi(max.x, max.z);
    for (const Reach& r : _moving) {
        if (r.Caster == self || r.Top <= above) continue;
        if (r.Max.x < lo.x || r.Max.y < lo.y || r.Min.x > hi.x || r.Min.y > hi.y) continue;
        // The reach's corners in the box's own units (-0.5..0.5 along its x and z).
        glm::vec2 a(1e30f), b(-1e30f);
        for (const glm::vec2 corner : {r.Min, glm::vec2(r.Max.x, r.Min.y), glm::vec2(r.Min.x, r.Max.y), r.Max}) {
            const glm::vec2 d = corner - centre;
            // Dividing by the squared length turns metres into box units: 1 m along a 4 m side is
            // 4 / 16 = 0.25.
            const glm::vec2 u(glm::dot(d, axisX) / glm::dot(axisX, axisX), glm::dot(d, axisZ) / glm::dot(axisZ, axisZ));
            a = glm::min(a, u);
            b = glm::max(b, u);
        }
        // With nx = 8, a reach from -0.2 to 0.1 gives 2.4 and 4.8, so pieces 2 to 4 are raised.
        // The clamps drop what hangs over the edge.
        const int i0 = std::max(Steps((a.x + 0.5f) * static_cast<float>(nx), 1.0f), 0);
        const int i1 = std::min(Steps((b.x + 0.5f) * static_cast<float>(nx), 1.0f), nx - 1);
        const int j0 = std::max(Steps((a.y + 0.5f) * static_cast<float>(nz), 1.0f), 0);
        const int j1 = std::min(Steps((b.y + 0.5f) * static_cast<float>(nz), 1.0f), nz - 1);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                unsigned char& kind = _pieces[static_cast<std::size_t>(j) * nx + i];
                if (kind == static_cast<unsigned char>(ShadowReceive::Self))
                    kind = static_cast<unsigned char>(ShadowReceive::Map);
            }
    }
}

void ShadowReceivers::Emit(std::vector<DrawItem>& items, const DrawItem& whole, const glm::mat4& model,
                           ShadowReceive kind) {
    DrawItem piece = whole;
    piece.Mesh = MeshKey{Shape::Plane, 0, 0};
    piece.Instance = InstanceData::From(model, whole.Instance.Colour, whole.Instance.Params.x > 0.5f);
    // The whole item still casts, so a casting piece would draw the same shadow twice.
    piece.CastShadows = false;
    piece.Source = nullptr;
    piece.ColourPass = true;
    piece.Receive = kind;
    // Has to follow the new mesh and model, or the piece would keep the bounds of the whole.
    piece.ComputeBounds();
    items.push_back(std::move(piece));
}

void ShadowReceivers::Cut(std::vector<DrawItem>& items, int index, Coverage coverage) {
    // A copy, because Emit appends to the same vector and may move its storage.
    const DrawItem whole = items[index];
    std::uintptr_t self = Id(items, index);
    const glm::mat4& m = whole.Instance.Model;
    // Rounds up, so pieces are no longer than PieceSize until the cap: 3.2 m gives 7, while 100 m
    // would give 200 and gets 96.
    const int nx = std::clamp(-Steps(-glm::length(glm::vec3(m[0])), PieceSize), 1, MaxPieces);
    const int nz = std::clamp(-Steps(-glm::length(glm::vec3(m[2])), PieceSize), 1, MaxPieces);
    // Against the still casters the pieces keep their kinds from frame to frame; this
    // frame's moving casters then add theirs.
    if (whole.Source) {
        Slab& slab = _slabs[whole.Source];
        slab.Seen = _frame;
        // The piece counts come from the model, so a matching model also means that Kinds has the
        // right size.
        if (slab.Rebuild != _stillRebuilds || slab.Model != m) {
            // Classify reads _cells, so the still marks trade places with this frame's for the
            // call. The second swap must follow, or later items would miss the movers.
            std::swap(_cells, _still);
            Classify(whole, self, coverage, nx, nz, slab.Kinds);
            std::swap(_cells, _still);
            slab.Rebuild = _stillRebuilds;
            slab.Model = m;
        }
        // Works on a copy, as AddMovers and the merging below overwrite the pieces.
        _pieces = slab.Kinds;
        AddMovers(whole, self, nx, nz);
    } else {
        // With no source there is no key to keep the result under; _cells already includes the
        // movers.
        Classify(whole, self, coverage, nx, nz, _pieces);
    }
    int counts[3] = {0, 0, 0};
    for (unsigned char kind : _pieces) ++counts[kind];
    for (int k = 0; k < 3; ++k)
        if (counts[k] == nx * nz) {
            // Pieces all alike gain nothing from a cut, so the item stays whole.
            items[index].Receive = static_cast<ShadowReceive>(k);
            return;
        }
    items[index].ColourPass = false;
    const bool box = whole.Mesh.ShapeKind == Shape::Box;
    if (box) {
        // Four sides and the bottom, each one plane, shaded as the whole box is.
        glm::vec3 lo, hi;
        BoundsOf(whole, lo, hi);
        // A side is not split, so one that may cross the map's edge takes the lookup.
        const ShadowReceive sides = Reached(lo, hi, ReceiveHeight(lo, hi), self) ? ShadowReceive::Map
                                    : coverage == Coverage::Partly               ? ShadowReceive::Map
                                                                                 : ShadowReceive::Self;
        const glm::vec3 x(1, 0, 0), z(0, 0, 1);
        // Each matrix turns the plane's +Y normal outward and then moves it to its face; -90
        // degrees about z, for example, turns +Y to +X.
        const glm::mat4 faces[] = {
            glm::rotate(glm::translate(glm::mat4(1.0f), 0.5f * x), glm::radians(-90.0f), z),
            glm::rotate(glm::translate(glm::mat4(1.0f), -0.5f * x), glm::radians(90.0f), z),
            glm::rotate(glm::translate(glm::mat4(1.0f), 0.5f * z), glm::radians(90.0f), x),
            glm::rotate(glm::translate(glm::mat4(1.0f), -0.5f * z), glm::radians(-90.0f), x),
            glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0, -0.5f, 0)), glm::radians(180.0f), x),
        };
        for (const glm::mat4& face : faces) Emit(items, whole, m * glm::scale(face, glm::vec3(1, Flat, 1)), sides);
    }
    // Runs of like pieces along x, grown along z while the next row repeats the run.
    const float overlapX = Overlap / glm::length(glm::vec3(m[0]));
    // The planes are placed in box units, so the overlap is divided by the side: 0.0005 on 5 m
    // becomes 0.0001.
    const float overlapZ = Overlap / glm::length(glm::vec3(m[2]));
    const auto at = [&](int i, int j) -> unsigned char& { return _pieces[static_cast<std::size_t>(j) * nx + i]; };
    // With rows S S M S and S S S S, the first run grows to 2 by 2, M stays alone, the last column
    // becomes 1 by 2 and one S is left: four planes for eight pieces.
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx;) {
            const unsigned char kind = at(i, j);
            if (kind == Done) {
                ++i;
                continue;
            }
            int end = i;
            while (end < nx && at(end, j) == kind) ++end;
            int bottom = j + 1;
            while (bottom < nz) {
                bool same = true;
                // The row is checked in full before it is marked, so a row that fails halfway is
                // left untouched.
                for (int k = i; k < end && same; ++k) same = at(k, bottom) == kind;
                if (!same) break;
                for (int k = i; k < end; ++k) at(k, bottom) = Done;
                ++bottom;
            }
            const float x0 = -0.5f + static_cast<float>(i) / static_cast<float>(nx) - overlapX;
            const float x1 = -0.5f + static_cast<float>(end) / static_cast<float>(nx) + overlapX;
            const float z0 = -0.5f + static_cast<float>(j) / static_cast<float>(nz) - overlapZ;
            const float z1 = -0.5f + static_cast<float>(bottom) / static_cast<float>(nz) + overlapZ;
            // A box's pieces are its top face alone; its sides go in whole below.
            glm::mat4 local =
                glm::translate(glm::mat4(1.0f), glm::vec3((x0 + x1) * 0.5f, box ? 0.5f : 0.0f, (z0 + z1) * 0.5f));
            local = glm::scale(local, glm::vec3(x1 - x0, box ? Flat : 1.0f, z1 - z0));
            Emit(items, whole, m * local, static_cast<ShadowReceive>(kind));
            for (int k = i; k < end; ++k) at(k, j) = Done;
            i = end;
        }
}

void ShadowReceivers::Pick(std::vector<DrawItem>& items, const Frustum& view, const ShadowPlan& plan,
                           const std::vector<int>& movers, const glm::mat4& lightViewProjection,
                           const glm::vec3& lightDirection, const glm::vec3& focus, float radius) {
    const int count = static_cast<int>(items.size());
    ++_frame;
    _view = &view;
    _lightViewProjection = lightViewProjection;
    _clipPerMetre = {
        glm::length(glm::vec3(lightViewProjection[0][0], lightViewProjection[1][0], lightViewProjection[2][0])),
        glm::length(glm::vec3(lightViewProjection[0][1], lightViewProjection[1][1], lightViewProjection[2][1]))};
    const glm::vec3 light = glm::normalize(lightDirection);
    // A low sun throws shadows too long to bound on a grid of the ground.
    if (!(light.y < -0.2f)) {
        // The negated test also catches a NaN direction, such as one from a zero vector. The limit
        // of 0.2 is a sun about 11.5 degrees above the horizon.
        for (DrawItem& item : items) item.Receive = ShadowReceive::Map;
        // The kept marks belong to an earlier light, so the next usable one has to rebuild them.
        _stillValid = false;
        return;
    }
    // A light of (0.6, -0.8, 0) moves a shadow 0.75 m along x for each metre it falls.
    _sweep = glm::vec2(light.x, light.z) / -light.y;
    // The map's square seen on the ground stretches along the light.
    const float half = radius * std::sqrt(1.0f + 1.0f / (light.y * light.y));
    // With light.y = -0.8 and a radius of 20, half is about 32.02 and the side 129 cells.
    const int side = std::clamp(-Steps(-2.0f * half, CellSize), 1, 1024);
    const glm::vec2 origin = glm::vec2(focus.x, focus.z) - 0.5f * CellSize * static_cast<float>(side);
    // The still casters' marks are kept until one of them changes (the shadow cache
    // redraws part of its still map then) or the grid moves.
    if (!_stillValid || plan.Full || !plan.StillRedraw.empty() || side != _side || origin != _origin) {
        _side = side;
        _origin = origin;
        _cells.assign(static_cast<std::size_t>(_side) * _side, Cell{});
        glm::vec3 min, max;
        // Taken over all items, not just casters, so that sweeps reach the lowest receiver.
        _floor = 1e30f;
        for (const DrawItem& item : items) {
            BoundsOf(item, min, max);
            _floor = std::min(_floor, min.y);
        }
        for (int i : plan.StillCasters) MarkSwept(items[i], Id(items, i), false);
        // Saved before any mover is marked; the copy in the other branch wipes last frame's
        // movers.
        _still = _cells;
        _stillValid = true;
        ++_stillRebuilds;
        // Drops slabs unused since the previous rebuild, so sources that are gone do not pile up.
        // With rebuilds at frames 10 and 25, a slab last seen at 7 goes and one seen at 12 stays.
        // _rebuiltAt must change only afterwards.
        std::erase_if(_slabs, [this](const auto& entry) { return entry.second.Seen < _rebuiltAt; });
        _rebuiltAt = _frame;
    } else {
        std::copy(_still.begin(), _still.end(), _cells.begin());
    }
    _moving.clear();
    for (int i : movers) MarkSwept(items[i], Id(items, i), true);

    glm::vec3 min, max;
    // The count was taken before any cut, so appended pieces are not visited.
    for (int i = 0; i < count; ++i) {
        DrawItem& item = items[i];
        // What the camera cannot see is left as it is (the colour pass skips it).
        if (!item.ColourPass || !view.Intersects(item.Centre, item.Radius)) continue;
        // Unlit items show no light and so no shadow; outside the map nothing is shadowed.
        const Coverage coverage = InMap(item.Centre, item.Radius);
        if (item.Instance.Params.x > 0.5f || coverage == Coverage::Outside) {
            item.Receive = ShadowReceive::None;
            continue;
        }
        if (Cuttable(item)) {
            // May move the vector's storage, so item must not be used after this call.
            Cut(items, i, coverage);
            continue;
        }
        BoundsOf(item, min, max);
        item.Receive =
            Reached(min, max, ReceiveHeight(min, max), Id(items, i)) ? ShadowReceive::Map : ShadowReceive::Self;
    }
}

}  // namespace engine
