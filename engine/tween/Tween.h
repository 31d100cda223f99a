#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/scene/Lifetime.h"
#include "engine/schedule/Completion.h"
#include "engine/schedule/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenState;

// A handle to a tween. Cheap to copy; keep one to kill the tween later. Once the tween has
// ended (completed, killed, or its target destroyed) the handle is inactive and every call
// on it does nothing. The setters chain:
//   Tweens::LocalJump(item, spot, 1.0f, 1, 0.5f).SetEase(Ease::OutFlash).OnComplete([this] { Land(); });
// Settings made in the frame the tween was created apply from its first update.
class Tween {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<TweenState>& state);

    // Running, or waiting out its delay.
    bool IsActive() const;
    // Ends it now. complete = false: nothing more is called and the value stays where it is.
    // complete = true: it jumps to its end value, then its update and completion callbacks
    // run. Routines waiting on it resume either way.
    void Kill(bool complete = false);

    Tween& SetEase(Ease ease);
    // Unknown names throw std::invalid_argument naming the ease.
    Tween& SetEase(std::string_view name);
    // Seconds to wait before starting; only before it has started.
    Tween& SetDelay(float seconds);
    // Called after every update that wrote a value, the last one included.
    Tween& OnUpdate(std::function<void()> fn);
    // Called once, after the last update, when it reaches its end (not when killed silently).
    Tween& OnComplete(std::function<void()> fn);
    // Also ends the tween silently when `owner` is destroyed (e.g. the component whose
    // callbacks it calls).
    Tween& LinkTo(const Lifetime& owner);

    float Duration() const;
    float Elapsed() const;
    Ease GetEase() const;

    // Set once the tween has ended in any way; stays valid after the tween is gone.
    CompletionPtr Completion() const { return _done; }
    CompletionAwaiter operator co_await() const { return {_done}; }

private:
    std::shared_ptr<TweenState> Live() const;

    std::weak_ptr<TweenState> _state;
    CompletionPtr _done;
};

}  // namespace engine
