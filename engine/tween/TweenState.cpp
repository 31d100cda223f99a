#include "engine/tween/TweenState.h"

#include <algorithm>

namespace engine {
namespace {
// Frame times add up with rounding; a tween 1e-6 of its length short of the end is at the end.
constexpr double EndSlack = 1e-6;
}  // namespace

TweenState::TweenState(World& world, std::unique_ptr<TweenTrack> track, float duration, std::weak_ptr<void> target,
                       Ease ease)
    : _world(&world), _track(std::move(track)), _target(std::move(target)), _duration(std::max(0.0f, duration)),
      _ease(ease) {}

bool TweenState::TargetGone() const { return _target.expired() || (_linked && _link.expired()); }

bool TweenState::Targets(const std::weak_ptr<void>& life) const {
    return !_target.owner_before(life) && !life.owner_before(_target);
}

void TweenState::SetDelay(float seconds) {
    if (!_started) _delay = std::max(0.0f, seconds);
}

void TweenState::Start() {
    _started = true;
    _track->Begin(*_world);
}

void TweenState::Advance(float dt) {
    if (_ended) return;
    if (TargetGone()) {
        EndSilently();
        return;
    }
    double step = dt;
    if (!_started) {
        _waited += step;
        if (_waited + EndSlack < _delay) return;
        step = std::max(0.0, _waited - _delay);
        Start();
    }
    _elapsed += step;
    const bool atEnd = _duration <= 0.0f || _elapsed + EndSlack * _duration >= _duration;
    const float t = atEnd ? 1.0f : static_cast<float>(_elapsed / _duration);
    _track->Apply(EaseValue(_ease, t));
    if (_onUpdate) _onUpdate();
    // The update callback may have killed it.
    if (atEnd && !_ended) End(true);
}

void TweenState::Kill(bool complete) {
    if (_ended) return;
    if (!complete || TargetGone()) {
        EndSilently();
        return;
    }
    if (!_started) Start();
    _elapsed = _duration;
    // Ended before the callbacks run, so a callback that kills it again changes nothing.
    auto onUpdate = std::move(_onUpdate);
    _track->Apply(1.0f);
    _ended = true;
    if (onUpdate) onUpdate();
    _ended = false;
    End(true);
}

void TweenState::EndSilently() { End(false); }

void TweenState::End(bool runCallbacks) {
    _ended = true;
    _done->Done = true;
    auto onComplete = std::move(_onComplete);
    _onUpdate = nullptr;
    _onComplete = nullptr;
    // The track may hold captures of game objects; let them go now rather than at compaction.
    if (runCallbacks && onComplete) onComplete();
}

}  // namespace engine
