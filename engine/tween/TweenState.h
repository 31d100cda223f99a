#pragma once
#include <functional>
#include <memory>

#include "engine/base/RecyclingAllocator.h"
#include "engine/schedule/Completion.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

class World;

// One running tween: its timing, ease, callbacks and what it animates. Owned by the
// TweenService; game code holds it through a Tween handle.
class TweenState {
public:
    TweenState(World& world, std::unique_ptr<TweenTrack> track, float duration, std::weak_ptr<void> target, Ease ease);

    // Moves the tween on by dt seconds: waits out its delay, starts, writes its value,
    // calls its update callback and, at the end, completes. A tween whose target (or linked
    // owner) is gone ends silently instead.
    void Advance(float dt);
    // Ends it now. complete = true first jumps to the end value and runs the update and
    // completion callbacks, as a natural end would; false ends it without calling anything.
    // Either way whoever waits on it resumes.
    void Kill(bool complete);

    bool Ended() const { return _ended; }
    bool Started() const { return _started; }
    bool TargetGone() const;
    bool Targets(const std::weak_ptr<void>& life) const;

    float Duration() const { return _duration; }
    float Delay() const { return _delay; }
    double Elapsed() const { return _elapsed; }
    Ease GetEase() const { return _ease; }
    const CompletionPtr& Done() const { return _done; }

    void SetEase(Ease ease) { _ease = ease; }
    void SetDelay(float seconds);
    void SetLink(std::weak_ptr<void> owner) {
        _link = std::move(owner);
        _linked = true;
    }
    void SetOnUpdate(std::function<void()> fn) { _onUpdate = std::move(fn); }
    void SetOnComplete(std::function<void()> fn) { _onComplete = std::move(fn); }

private:
    void Start();
    void RunUpdate();
    void EndSilently();
    void End(bool runCallbacks);

    World* _world;
    std::unique_ptr<TweenTrack> _track;
    std::weak_ptr<void> _target;
    std::weak_ptr<void> _link;
    bool _linked = false;
    float _duration;
    float _delay = 0.0f;
    double _waited = 0.0;
    double _elapsed = 0.0;
    Ease _ease;
    bool _started = false;
    bool _ended = false;
    bool _inUpdate = false;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;
    CompletionPtr _done = std::allocate_shared<Completion>(RecyclingAllocator<Completion>{});
};

}  // namespace engine
