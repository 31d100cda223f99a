/*
 * Forwards calls to a tween state that is held only weakly, so a handle does not keep its tween
 * alive. Changes go through Live, which turns ended tweens away, while the getters still answer
 * for an ended state as long as something else holds it.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenState.h"

namespace engine {

Tween::Tween(const std::shared_ptr<TweenState>& state) : _state(state), _done(state ? state->Done() : nullptr) {}

// The returned shared pointer keeps the state alive for the whole call, even if a callback run by
// Kill makes its owner let go of it.
std::shared_ptr<TweenState> Tween::Live() const {
    auto state = _state.lock();
    return state && !state->Ended() ? state : nullptr;
}

bool Tween::IsActive() const { return Live() != nullptr; }

void Tween::Kill(bool complete) {
    if (auto state = Live()) state->Kill(complete);
}

Tween& Tween::SetEase(Ease ease) {
    if (auto state = Live()) state->SetEase(ease);
    return *this;
}

// The name is parsed before the tween is looked at, so an unknown one throws even on an inactive
// handle.
Tween& Tween::SetEase(std::string_view name) { return SetEase(ParseEase(name)); }

Tween& Tween::SetDelay(float seconds) {
    if (auto state = Live()) state->SetDelay(seconds);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto state = Live()) state->SetOnUpdate(std::move(fn));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto state = Live()) state->SetOnComplete(std::move(fn));
    return *this;
}

Tween& Tween::LinkTo(const Lifetime& owner) {
    if (auto state = Live()) state->SetLink(owner.LifeToken());
    return *this;
}

float Tween::Duration() const {
    auto state = _state.lock();
    return state ? state->Duration() : 0.0f;
}

float Tween::Elapsed() const {
    auto state = _state.lock();
    return state ? static_cast<float>(state->Elapsed()) : 0.0f;
}

Ease Tween::GetEase() const {
    auto state = _state.lock();
    return state ? state->GetEase() : Ease::Linear;
}

}  // namespace engine
