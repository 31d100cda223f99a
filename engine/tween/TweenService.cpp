/*
 * Owns the tweens of a world and advances them once per OnAnimate. Ended tweens stay in the lists
 * until Compact removes them, and tweens started during the advance loop wait in _incoming until
 * Compact moves them over. Compact must not run inside that loop, because erasing would shift the
 * indexes it walks.
 */
#include "engine/tween/TweenService.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/RecyclingAllocator.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenState.h"

namespace engine {

TweenService::~TweenService() = default;

TweenService& TweenService::Of(World& world) {
    if (auto* service = world.FindService<TweenService>()) return *service;
    throw std::logic_error("this world has no TweenService: add one with world.AddService<engine::TweenService>()");
}

// A tween started from a callback during the advance gets its first Advance in the next OnAnimate,
// not in the current one.
Tween TweenService::Start(World& world, std::unique_ptr<TweenTrack> track, float duration, std::weak_ptr<void> target) {
    auto state = std::allocate_shared<TweenState>(RecyclingAllocator<TweenState>{}, world, std::move(track), duration,
                                                  std::move(target), _defaultEase);
    (_advancing ? _incoming : _tweens).push_back(state);
    return Tween(state);
}

void TweenService::OnAnimate(World&, float dt) {
    // The destructor also runs when a callback throws, so _advancing cannot stay set and the lists
    // still get compacted.
    struct Scope {
        TweenService& Service;
        ~Scope() {
            Service._advancing = false;
            Service.Compact();
        }
    } scope{*this};
    _advancing = true;
    // Indexing, not iterators: callbacks may start tweens (they wait in _incoming) or kill any.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        // Keeps the state alive even if a callback drops every other reference to it.
        std::shared_ptr<TweenState> state = _tweens[i];
        state->Advance(dt);
    }
}

void TweenService::Compact() {
    std::erase_if(_tweens, [](const std::shared_ptr<TweenState>& t) { return t->Ended(); });
    for (auto& t : _incoming)
        if (!t->Ended()) _tweens.push_back(std::move(t));
    _incoming.clear();
}

int TweenService::KillTweensOf(const Lifetime& target, bool complete) {
    const auto life = target.LifeToken();
    int killed = 0;
    auto killIn = [&](std::vector<std::shared_ptr<TweenState>>& list) {
        // Copy first: completing one may start others.
        const auto snapshot = list;
        for (const auto& t : snapshot) {
            // Completing an earlier tween may have ended this one through its callbacks, so the
            // check is made right before each kill; such a tween is not counted.
            if (t->Ended() || !t->Targets(life)) continue;
            t->Kill(complete);
            ++killed;
        }
    };
    killIn(_tweens);
    killIn(_incoming);
    // During an advance, the scope in OnAnimate compacts once the loop is over.
    if (!_advancing) Compact();
    return killed;
}

void TweenService::KillAll(bool complete) {
    // Both lists are copied before the first kill, so tweens started by completion callbacks are
    // not killed here.
    const auto snapshot = _tweens;
    const auto incoming = _incoming;
    for (const auto& t : snapshot) t->Kill(complete);
    for (const auto& t : incoming) t->Kill(complete);
    if (!_advancing) Compact();
}

std::size_t TweenService::ActiveCount() const {
    // Ended tweens can still be in the lists until the next Compact, so the list sizes alone would
    // count too many.
    auto live = [](const std::shared_ptr<TweenState>& t) { return !t->Ended(); };
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), live) +
                                    std::count_if(_incoming.begin(), _incoming.end(), live));
}

}  // namespace engine
