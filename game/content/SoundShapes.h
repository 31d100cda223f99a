#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/audio/SynthNoise.h"
#include "engine/audio/SynthTone.h"

namespace engine {
class Wavetable;
}

namespace game {

// The few shapes the store's sound recipes are written in: a note, a glide, a noise burst.
class SoundShapes {
public:
    // Seconds of linear rise, time constant of the exponential fall (0 holds the level) and
    // seconds of linear fade at the end.
    struct Envelope {
        double Attack;
        double Decay;
        double Release;
    };
    // Cut-offs of a noise burst; 0 leaves that side open.
    struct Band {
        double LowpassHz;
        double HighpassHz;
    };

    static double NoteHz(int midiNote);

    static engine::SynthTone Tone(double start, double length, double hz, float amplitude, Envelope envelope,
                                  const engine::Wavetable* wave = nullptr, float pan = 0.0f);
    // A note whose pitch slides exponentially from `fromHz` to `toHz`.
    static engine::SynthTone Glide(double start, double length, double fromHz, double toHz, float amplitude,
                                   Envelope envelope, const engine::Wavetable* wave = nullptr);
    static engine::SynthNoise Noise(double start, double length, float amplitude, Envelope envelope, Band band,
                                    std::uint32_t seed, float pan = 0.0f, float crackle = 0.0f);

    // Scales the buffer to `peak` and names its clip.
    static engine::AudioClip Finish(engine::SynthBuffer&& buffer, const std::string& name, float peak);
};

}  // namespace game
