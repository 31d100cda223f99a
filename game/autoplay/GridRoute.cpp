/*
 * Finds a way over a fixed square grid with A*, then straightens it into a few corners. Find runs
 * the search and asks Floor and Toll about a square only when it first needs them. Floor answers
 * last from one search to the next until Forget, while tolls, costs and back links count only if
 * their stamp equals the current search number, so a new search normally clears nothing. Clear
 * reads the same answers when the way is straightened.
 */
#include "game/autoplay/GridRoute.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>

namespace game {

namespace {

constexpr float Diagonal = 1.41421356f;

}  // namespace

void GridRoute::Forget() { _floor.assign(static_cast<std::size_t>(Side) * Side, -1); }

// Squares are numbered row by row along z: (0.05, 0.05) falls in column 200 and row 200, so its
// index is 200 * 400 + 200 = 80200. Non-finite and far values are turned away before the casts,
// since converting them to int would be undefined.
int GridRoute::IndexOf(const glm::vec2& p) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) >= Reach || std::abs(p.y) >= Reach) return -1;
    const int x = static_cast<int>(std::floor((p.x + Reach) / Cell));
    const int z = static_cast<int>(std::floor((p.y + Reach) / Cell));
    // Just below Reach the float sum can round up to the full width, which would give a column one
    // past the last.
    if (x < 0 || z < 0 || x >= Side || z >= Side) return -1;
    return z * Side + x;
}

glm::vec2 GridRoute::CentreOf(int index) const {
    return {(static_cast<float>(index % Side) + 0.5f) * Cell - Reach,
            (static_cast<float>(index / Side) + 0.5f) * Cell - Reach};
}

bool GridRoute::Floor(int index, const OnFloor& onFloor) {
    if (index < 0) return false;
    std::int8_t& known = _floor[static_cast<std::size_t>(index)];
    if (known < 0) known = onFloor(CentreOf(index)) ? 1 : 0;
    return known == 1;
}

// Patches do not add up, the dearest one wins: a square touching a toll of 40 inside another's
// margin costs 40. Starting at 1 keeps every step at least as dear as clear floor, which the
// search's estimate relies on.
float GridRoute::Toll(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (_tollAsked[i] != _search) {
        _tollAsked[i] = _search;
        const glm::vec2 c = CentreOf(index);
        float toll = 1.0f;
        for (const Patch& patch : *_keepClear) {
            // Measured at the patch's own height, so that only the distance over the floor counts.
            const float d = patch.Where.Distance(glm::vec3(c.x, patch.Where.Centre.y, c.y));
            if (d <= _touch)
                toll = std::max(toll, patch.Toll);
            else if (d <= _margin)
                toll = std::max(toll, MarginCost);
        }
        _toll[i] = toll;
    }
    return _toll[i];
}

bool GridRoute::Clear(const glm::vec2& a, const glm::vec2& b, const OnFloor& onFloor) {
    const int steps = std::max(1, static_cast<int>(glm::distance(a, b) / (0.5f * Cell)));
    for (int i = 0; i <= steps; ++i) {
        const int index = IndexOf(glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps)));
        // Floor has to come first: it refuses index -1, which Toll would use to read outside its
        // arrays.
        if (!Floor(index, onFloor) || Toll(index) > 1.0f) return false;
    }
    return true;
}

std::vector<glm::vec2> GridRoute::Find(const glm::vec2& from, const glm::vec2& towards,
                                       const std::vector<Patch>& keepClear, float margin, float touch,
                                       const OnFloor& onFloor, const Done& done) {
    const std::size_t squares = static_cast<std::size_t>(Side) * Side;
    if (_floor.size() != squares) Forget();
    if (_seen.size() != squares) {
        _toll.assign(squares, 1.0f);
        _tollAsked.assign(squares, 0);
        _cost.assign(squares, 0.0f);
        _from.assign(squares, -1);
        _seen.assign(squares, 0);
    }
    if (++_search == 0) {  // wrapped: every stamp would look current
        std::fill(_seen.begin(), _seen.end(), 0u);
        std::fill(_tollAsked.begin(), _tollAsked.end(), 0u);
        _search = 1;
    }
    // Toll reads the caller's list through this pointer, so it may be called only while Find runs.
    _keepClear = &keepClear;
    _margin = margin;
    _touch = touch;
    const int start = IndexOf(from);
    if (start < 0) return {};

    // A* towards the target's centre; the search stops at the first square that is done.
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    // Counted in squares like the step costs, so the estimate never exceeds the cost of walking to
    // `towards`.
    const auto guess = [&](int index) { return glm::distance(CentreOf(index), towards) / Cell; };
    _seen[static_cast<std::size_t>(start)] = _search;
    _cost[static_cast<std::size_t>(start)] = 0.0f;
    _from[static_cast<std::size_t>(start)] = -1;
    open.emplace(guess(start), start);
    int end = -1;
    constexpr int MaxVisits = 60000;
    for (int visits = 0; !open.empty() && visits < MaxVisits; ++visits) {
        const auto [f, at] = open.top();
        open.pop();
        const float g = _cost[static_cast<std::size_t>(at)];
        // A square is pushed again when a cheaper way to it turns up. If its cost fell from 10 to
        // 8, the old entry's f is 2 too high and is dropped here; the small tolerance absorbs
        // rounding.
        if (f > g + guess(at) + 1e-3f) continue;  // an older, dearer entry
        // The start never ends the search, even when it is done, so a way that is found has at
        // least two points.
        if (at != start && done(CentreOf(at))) {
            end = at;
            break;
        }
        const int x = at % Side, z = at / Side;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) continue;
                const int nx = x + dx, nz = z + dz;
                if (nx < 0 || nz < 0 || nx >= Side || nz >= Side) continue;
                const int next = nz * Side + nx;
                if (!Floor(next, onFloor)) continue;
                // No corner cutting past a square off the floor.
                if (dx != 0 && dz != 0 && (!Floor(z * Side + nx, onFloor) || !Floor(nz * Side + x, onFloor))) continue;
                // The square entered sets the price: a diagonal step into a margin costs 1.41 * 3,
                // about 4.24.
                const float step = (dx != 0 && dz != 0 ? Diagonal : 1.0f) * Toll(next);
                const auto n = static_cast<std::size_t>(next);
                if (_seen[n] == _search && _cost[n] <= g + step) continue;
                _seen[n] = _search;
                _cost[n] = g + step;
                _from[n] = at;
                open.emplace(g + step + guess(next), next);
            }
    }
    if (end < 0) return {};

    std::vector<glm::vec2> back;
    for (int at = end; at >= 0; at = _from[static_cast<std::size_t>(at)]) back.push_back(CentreOf(at));
    // The last entry is the start square's centre; the walk begins at the exact position instead.
    back.back() = from;
    std::vector<glm::vec2> cells(back.rbegin(), back.rend());
    // Pull the string: from each corner straight on to the furthest square still in clear sight.
    std::vector<glm::vec2> corners = {cells.front()};
    std::size_t anchor = 0;
    // The next square is taken without a sight check, so each round moves on, and stretches
    // through tolled squares keep the search's own steps.
    while (anchor + 1 < cells.size()) {
        std::size_t reach = anchor + 1;
        while (reach + 1 < cells.size() && Clear(cells[anchor], cells[reach + 1], onFloor)) ++reach;
        corners.push_back(cells[reach]);
        anchor = reach;
    }
    return corners;
}

}  // namespace game
