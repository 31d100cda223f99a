#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// What a character or prop is animating: named boolean flags the game sets ("Move",
// "Carry"), the state it was last told to play, and how far into that state it is. The
// renderer poses models from these; nothing here knows about meshes.
class Animator : public Component {
public:
    // Scene fields.
    std::string DefaultState;  // the state it starts in
    float Speed = 1.0f;        // playback speed; 0 holds the pose, never runs backwards
    float StateLength = 1.0f;  // seconds one pass of a state lasts at speed 1
    bool Loop = true;          // states repeat; otherwise they hold their last pose

    // Flags; an unknown flag reads false. A few per animator, read every frame: a short list
    // searched by name, no tree and no string made for a lookup.
    using Flag = std::pair<std::string, bool>;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    const std::vector<Flag>& Bools() const { return _bools; }

    // Starts `state` from its beginning, even when it is already playing.
    void Play(const std::string& state);
    const std::string& CurrentState() const { return _state; }
    // Overrides StateLength and Loop for one state.
    void SetStateLength(const std::string& state, float seconds, bool loop);

    // Seconds of the current state played so far, scaled by Speed.
    float StateTime() const { return _time; }
    // Position in the current pass, 0..1: wraps for looping states, stops at 1 otherwise.
    float NormalizedTime() const;
    // Whole passes done; a state that does not loop counts 1 once it has ended.
    int CompletedPasses() const;

    void OnCreated() override;
    void OnUpdate() override;

private:
    struct StateTiming {
        float Length;
        bool Loop;
    };
    StateTiming Timing() const;

    std::vector<Flag> _bools;
    std::map<std::string, StateTiming> _timings;
    std::string _state;
    float _time = 0.0f;
};

}  // namespace engine
