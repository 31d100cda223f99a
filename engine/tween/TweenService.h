#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/Lifetime.h"
#include "engine/scene/Service.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

class TweenState;
class World;

// Runs every tween of a world. Tweens advance once per frame in the animate step (after
// routines, before late updates), so their update and completion callbacks run there.
// Add it once: world.AddService<TweenService>(); the Tweens helpers find it.
class TweenService : public Service {
public:
    TweenService() = default;
    ~TweenService() override;

    // The world's tween service; throws with a plain message when none was added.
    static TweenService& Of(World& world);

    // Starts animating `track` over `duration` seconds. `target` is the life token of what
    // it animates: once that is destroyed the tween ends silently. It takes the default
    // ease. Started outside the animate step, it first advances in the same frame; started
    // from a tween callback, in the next one.
    Tween Start(World& world, std::unique_ptr<TweenTrack> track, float duration, std::weak_ptr<void> target);

    // The ease of every tween that does not set its own. OutQuad unless changed.
    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }

    // Kills every tween animating `target`; returns how many.
    int KillTweensOf(const Lifetime& target, bool complete = false);
    void KillAll(bool complete = false);
    // Tweens running or waiting on their delay.
    std::size_t ActiveCount() const;

    void OnAnimate(World& world, float dt) override;

private:
    void Compact();

    std::vector<std::shared_ptr<TweenState>> _tweens;
    std::vector<std::shared_ptr<TweenState>> _incoming;
    Ease _defaultEase = Ease::OutQuad;
    bool _advancing = false;
};

}  // namespace engine
