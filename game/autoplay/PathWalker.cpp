#include "game/autoplay/PathWalker.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

void PathWalker::Reset() {
    _hasTarget = false;
    _corners.clear();
    _next = 0;
    _arrived = false;
    _stalls = 0;
    _sidestepUntil = -1.0;
}

void PathWalker::Plan(const glm::vec3& from, double now) {
    ++_replans;
    _corners.clear();
    _next = 0;
    if (_navigation && _navigation->IsBaked()) {
        engine::NavPath path = _navigation->FindPath(from, _target.Centre);
        if (path.Status != engine::NavPathStatus::Invalid) _corners = std::move(path.Corners);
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
    _arrived = _target.Reaches(position, ArriveMargin);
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
