/*
 * Keeps the clock of the state being played, along with the named flags. OnUpdate advances the
 * time, and the queries derive position and pass count from it through Timing, which prefers a
 * state's own length and loop setting to the component's defaults.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"

namespace engine {
namespace {
// Lengths are raised to this, so the divisions by Length never meet zero.
constexpr float ShortestState = 1e-4f;
}

void Animator::SetBool(std::string_view name, bool value) {
    for (Flag& flag : _bools)
        if (flag.first == name) {
            flag.second = value;
            return;
        }
    _bools.emplace_back(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    for (const Flag& flag : _bools)
        if (flag.first == name) return flag.second;
    return false;
}

void Animator::Play(const std::string& state) {
    _state = state;
    _time = 0.0f;
}

void Animator::SetStateLength(const std::string& state, float seconds, bool loop) {
    _timings[state] = {std::max(ShortestState, seconds), loop};
}

Animator::StateTiming Animator::Timing() const {
    auto it = _timings.find(_state);
    if (it != _timings.end()) return it->second;
    return {std::max(ShortestState, StateLength), Loop};
}

// With a length of 2 and 5 seconds played, a looping state gives 2.5 passes and so 0.5.
float Animator::NormalizedTime() const {
    const StateTiming timing = Timing();
    const float passes = _time / timing.Length;
    if (!timing.Loop) return std::min(1.0f, passes);
    return passes - std::floor(passes);
}

int Animator::CompletedPasses() const {
    const StateTiming timing = Timing();
    const int passes = static_cast<int>(std::floor(_time / timing.Length));
    return timing.Loop ? passes : std::min(1, passes);
}

void Animator::OnCreated() {
    // A state chosen by Play before creation is kept.
    if (_state.empty()) _state = DefaultState;
}

void Animator::OnUpdate() {
    const float step = GetWorld().DeltaTime() * std::max(0.0f, Speed);
    const StateTiming timing = Timing();
    // A state that does not loop stops counting at its end.
    _time = timing.Loop ? _time + step : std::min(_time + step, timing.Length);
}

}  // namespace engine
