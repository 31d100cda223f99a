#pragma once

#include <cstdint>

namespace engine {

// A burst of filtered white noise for SynthBuffer: hiss, thuds, rustles.
struct SynthNoise {
    double Start = 0.0;    // seconds
    double Length = 0.05;  // seconds, release included
    float Amplitude = 0.5f;
    double Attack = 0.002;
    double Decay = 0.0;  // exponential time constant; 0 holds the level
    double Release = 0.005;
    double LowpassHz = 0.0;   // 0: no low-pass
    double HighpassHz = 0.0;  // 0: no high-pass
    // 0 gives steady noise; towards 1 the level jumps at random every few milliseconds, which
    // turns hiss into the crackle of paper.
    float Crackle = 0.0f;
    float Pan = 0.0f;
    std::uint32_t Seed = 1;  // same seed, same noise: sounds are identical on every run
};

}  // namespace engine
