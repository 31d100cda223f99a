#include "game/autoplay/PathWalker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/nav/NavigationService.h"

namespace game {

namespace {

constexpr float CornerReach = 0.25f;    // a corner this close counts as passed
constexpr float SlowDownWithin = 0.8f;  // the last stretch is walked slower
constexpr float SlowestStick = 0.3f;
constexpr double HeadwayPeriod = 0.6;  // game seconds between two headway checks
constexpr float MinHeadway = 0.08f;    // metres the player must make in that time

glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }

bool SameTarget(const Footprint& a, const Footprint& b) {
    return glm::distance(a.Centre, b.Centre) < 1e-3f && glm::distance(a.HalfSize, b.HalfSize) < 1e-3f;
}

constexpr int MaxDetours = 6;
constexpr float DefaultToll = 40.0f;  // hazards walked round per plan, at most
constexpr float CrossingStep = 0.1f;

// The leg from a to b comes within the margin of the patch.
bool Crosses(const Footprint& patch, const glm::vec3& a, const glm::vec3& b) {
    const int steps = std::max(1, static_cast<int>(glm::distance(Flat(a), Flat(b)) / CrossingStep));
    for (int i = 0; i <= steps; ++i)
        if (patch.Reaches(glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps)), PathWalker::HazardMargin))
            return true;
    return false;
}

// The four corners of the patch grown by `out`, on the floor.
std::vector<glm::vec3> Corners(const Footprint& patch, float out) {
    const float c = std::cos(patch.Yaw);
    const float s = std::sin(patch.Yaw);
    std::vector<glm::vec3> corners;
    for (const float x : {-1.0f, 1.0f})
        for (const float z : {-1.0f, 1.0f}) {
            const float lx = x * (patch.HalfSize.x + out);
            const float lz = z * (patch.HalfSize.y + out);
            // Back out of the patch's axes (the inverse of Footprint::Distance's turn).
            corners.emplace_back(patch.Centre.x + c * lx + s * lz, patch.Centre.y, patch.Centre.z - s * lx + c * lz);
        }
    return corners;
}

float Length(const std::vector<glm::vec3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) length += glm::distance(corners[i], corners[i + 1]);
    return length;
}

}  // namespace

void PathWalker::Reset() {
    _hasTarget = false;
    _corners.clear();
    _next = 0;
    _arrived = false;
    _stalls = 0;
    _sidestepUntil = -1.0;
}

std::vector<glm::vec3> PathWalker::FindPath(const glm::vec3& from, const glm::vec3& to) const {
    if (!_navigation || !_navigation->IsBaked()) return {};
    engine::NavPath path = _navigation->FindPath(from, to);
    if (path.Status == engine::NavPathStatus::Invalid) return {};
    return std::move(path.Corners);
}

std::pair<int, int> PathWalker::FirstCrossing(const std::vector<glm::vec3>& corners, const glm::vec3& from) const {
    for (std::size_t leg = 0; leg + 1 < corners.size(); ++leg)
        for (std::size_t h = 0; h < _hazards.size(); ++h) {
            const Footprint& hazard = _hazards[h];
            // Standing in it already, or walking to something in it: no way round.
            if (hazard.Reaches(from, HazardMargin) || hazard.Reaches(_target.Centre, HazardMargin)) continue;
            if (Crosses(hazard, corners[leg], corners[leg + 1])) return {static_cast<int>(h), static_cast<int>(leg)};
        }
    return {-1, -1};
}

bool PathWalker::TouchesHazard(const glm::vec3& position) const {
    for (const Footprint& hazard : _hazards)
        if (!hazard.Reaches(_target.Centre, HazardMargin) && hazard.Reaches(position, TouchMargin)) return true;
    return false;
}

void PathWalker::AvoidHazards(const glm::vec3& from) {
    for (int round = 0; round < MaxDetours; ++round) {
        const auto [h, leg] = FirstCrossing(_corners, from);
        if (h < 0) return;
        const Footprint& hazard = _hazards[static_cast<std::size_t>(h)];
        const glm::vec3 a = _corners[static_cast<std::size_t>(leg)];
        const glm::vec3 b = _corners[static_cast<std::size_t>(leg) + 1];
        // Past one of its corners, or two on the same side, a little further out than the margin.
        std::vector<glm::vec3> corners;
        for (glm::vec3 corner : Corners(hazard, HazardMargin + 0.2f)) {
            corner.y = a.y;  // on the floor the path runs on (a trigger's centre is above it)
            const auto onMesh = _navigation->SamplePosition(corner, 0.3f);
            corners.push_back(onMesh && !hazard.Reaches(*onMesh, HazardMargin) ? *onMesh : glm::vec3(NAN));
        }
        // Corners 0 and 3 lie across the patch from each other, and so do 1 and 2.
        const std::vector<std::vector<int>> vias = {{0},    {1},    {2},    {3},    {0, 1}, {1, 0},
                                                    {2, 3}, {3, 2}, {0, 2}, {2, 0}, {1, 3}, {3, 1}};
        std::vector<glm::vec3> best;
        float bestLength = std::numeric_limits<float>::max();
        for (const std::vector<int>& via : vias) {
            std::vector<glm::vec3> stops = {a};
            for (const int i : via) stops.push_back(corners[static_cast<std::size_t>(i)]);
            stops.push_back(b);
            std::vector<glm::vec3> way = {a};
            bool clear = true;
            for (std::size_t i = 0; clear && i + 1 < stops.size(); ++i) {
                if (std::isnan(stops[i + 1].x)) {
                    clear = false;
                    break;
                }
                const std::vector<glm::vec3> part = FindPath(stops[i], stops[i + 1]);
                if (part.size() < 2) clear = false;
                for (std::size_t j = 0; clear && j + 1 < part.size(); ++j)
                    clear = !Crosses(hazard, part[j], part[j + 1]);
                if (clear) way.insert(way.end(), part.begin() + 1, part.end());
            }
            if (!clear) continue;
            const float length = Length(way);
            if (length < bestLength) {
                bestLength = length;
                best = std::move(way);
            }
        }
        if (best.empty()) return;  // no way round: cross it
        std::vector<glm::vec3> path(_corners.begin(), _corners.begin() + leg);
        path.insert(path.end(), best.begin(), best.end());
        path.insert(path.end(), _corners.begin() + leg + 2, _corners.end());
        _corners = std::move(path);
    }
}

bool PathWalker::RouteOnGrid(const glm::vec3& from) {
    if (!_navigation || !_navigation->IsBaked()) return false;
    if (_navigation->BakeCount() != _gridBake) {
        _grid.Forget();
        _gridBake = _navigation->BakeCount();
    }
    const float floorY = _corners.empty() ? from.y : _corners.front().y;
    const auto onFloor = [this, floorY](const glm::vec2& p) {
        const auto onMesh = _navigation->SamplePosition(glm::vec3(p.x, floorY, p.y), 0.3f);
        return onMesh && glm::distance(Flat(*onMesh), p) < 0.05f;
    };
    const auto done = [this, floorY](const glm::vec2& p) {
        const glm::vec3 at(p.x, floorY, p.y);
        return _target.Reaches(at, ArriveMargin - 0.05f) && !TouchesHazard(at);
    };
    // Patches that reach the target are walked into all the same.
    std::vector<GridRoute::Patch> keepClear;
    for (std::size_t i = 0; i < _hazards.size(); ++i)
        if (!_hazards[i].Reaches(_target.Centre, HazardMargin))
            keepClear.push_back({_hazards[i], i < _tolls.size() ? _tolls[i] : DefaultToll});
    const std::vector<glm::vec2> way =
        _grid.Find(Flat(from), Flat(_target.Centre), keepClear, HazardMargin, TouchMargin, onFloor, done);
    if (way.size() < 2) return false;
    _corners.clear();
    for (const glm::vec2& p : way) _corners.emplace_back(p.x, floorY, p.y);
    glm::vec3 centre = _target.Centre;
    centre.y = floorY;
    _corners.push_back(centre);
    return true;
}

void PathWalker::Plan(const glm::vec3& from, double now) {
    ++_replans;
    _next = 0;
    _corners = FindPath(from, _target.Centre);
    if (!_hazards.empty() && _corners.size() >= 2) {
        // The last stretch runs from the path's end on to the patch's centre (a station
        // stands off the mesh): that leg keeps clear of the pads beside it too.
        if (glm::distance(Flat(_corners.back()), Flat(_target.Centre)) > CornerReach) {
            glm::vec3 centre = _target.Centre;
            centre.y = _corners.back().y;
            _corners.push_back(centre);
        }
        // Across another station's patch (one it stands by too): round it on the floor grid,
        // else past the patch's corners.
        bool crosses = false;
        for (const Footprint& hazard : _hazards)
            for (std::size_t leg = 0; !crosses && leg + 1 < _corners.size(); ++leg)
                crosses = !hazard.Reaches(_target.Centre, HazardMargin) &&
                          Crosses(hazard, leg == 0 ? from : _corners[leg], _corners[leg + 1]);
        if (crosses && !RouteOnGrid(from)) AvoidHazards(from);
    }
    if (engine::Log::Enabled()) {
        std::string text = "autoplay path";
        for (const auto& c : _corners) text += " (" + std::to_string(c.x) + ", " + std::to_string(c.z) + ")";
        engine::Log::Info(text);
    }
    // The first corner is the start itself.
    if (!_corners.empty()) _next = 1;
    _checkPosition = from;
    _checkTime = now;
}

glm::vec2 PathWalker::Steer(const glm::vec3& position, const Footprint& target, double now) {
    if (!_hasTarget || !SameTarget(target, _target)) {
        Reset();
        _target = target;
        _hasTarget = true;
        Plan(position, now);
    }
    // In the patch, but touching another station's (a pad beside a machine): on towards the
    // middle of the patch first.
    _arrived = _target.Reaches(position, ArriveMargin) && !TouchesHazard(position);
    if (_arrived) return glm::vec2(0.0f);

    if (now < _sidestepUntil) return _sidestep;
    if (now - _checkTime >= HeadwayPeriod) {
        const bool stalled = glm::distance(Flat(position), Flat(_checkPosition)) < MinHeadway;
        _checkPosition = position;
        _checkTime = now;
        if (stalled) {
            ++_stalls;
            // Pushing against something: step sideways a moment, then plan afresh.
            const glm::vec2 to = Flat(_target.Centre) - Flat(position);
            const glm::vec2 dir = glm::length(to) > 1e-4f ? glm::normalize(to) : glm::vec2(1.0f, 0.0f);
            _sidestep = (_stalls % 2 == 1) ? glm::vec2(-dir.y, dir.x) : glm::vec2(dir.y, -dir.x);
            _sidestepUntil = now + 0.25;
            Plan(position, now);
            return _sidestep;
        }
        _stalls = 0;
    }

    // Pass the corners already reached.
    while (_next < _corners.size() && glm::distance(Flat(position), Flat(_corners[_next])) < CornerReach) ++_next;
    const bool lastStretch = _next + 1 >= _corners.size();
    const glm::vec3 aim = lastStretch ? _target.Centre : _corners[_next];
    glm::vec2 to = Flat(aim) - Flat(position);
    const float distance = glm::length(to);
    if (distance < 1e-4f) return glm::vec2(0.0f);
    to /= distance;
    if (lastStretch) {
        const float left = _target.Distance(position);
        to *= std::clamp(left / SlowDownWithin, SlowestStick, 1.0f);
    }
    return to;
}

}  // namespace game
