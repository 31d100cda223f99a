#include "engine/tween/TweenState.h"

#include <algorithm>

namespace engine {
namespace {
// Frame times add up with rounding; a tween 1e-6 of its length short of the end is at the end.
constexpr double EndSlack = 1e-6;
}  // namespace

TweenState::TweenState(World& world, std::unique_ptr<TweenTrack> track, float duration, std::weak_ptr<void> target,
                       Ease ease)
    : _world(&world),
      _track(std::move(track)),
      _target(std::move(target)),
      _duration(std::max(0.0f, duration)),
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
    RunUpdate();
    // The update callback may have killed it.
    if (atEnd && !_ended) End(true);
}

void TweenState::RunUpdate() {
    if (!_onUpdate) return;
    // The callback may kill this tween; its closure must stay alive until it returns.
    struct Guard {
        TweenState& State;
        ~Guard() {
            State._inUpdate = false;
            if (State._ended) State._onUpdate = nullptr;
        }
    } guard{*this};
    _inUpdate = true;
    _onUpdate();
}

void TweenState::Kill(bool complete) {
    if (_ended) return;
    if (!complete || TargetGone()) {
        EndSilently();
        return;
    }
    if (!_started) Start();
    _elapsed = _duration;
    _track->Apply(1.0f);
    // Ended before the callbacks run, so a callback that kills it again changes nothing.
    // Killed from inside its own update callback, that update is the last one.
    std::function<void()> onUpdate;
    if (!_inUpdate) onUpdate = std::move(_onUpdate);
    auto onComplete = std::move(_onComplete);
    _onComplete = nullptr;
    End(false);
    if (onUpdate) onUpdate();
    if (onComplete) onComplete();
}

void TweenState::EndSilently() { End(false); }

void TweenState::End(bool runCallbacks) {
    _ended = true;
    _done->Done = true;
    auto onComplete = std::move(_onComplete);
    _onComplete = nullptr;
    if (!_inUpdate) _onUpdate = nullptr;
    // The track may hold pointers into game objects; let it go now.
    _track.reset();
    if (runCallbacks && onComplete) onComplete();
}

}  // namespace engine
