#pragma once

namespace engine {

class Wavetable;

// One pitched note for SynthBuffer: a waveform under an attack / exponential decay / release
// envelope, optionally gliding exponentially from Frequency to EndFrequency.
struct SynthTone {
    double Start = 0.0;         // seconds
    double Length = 0.1;        // seconds, release included
    double Frequency = 440.0;   // Hz
    double EndFrequency = 0.0;  // Hz at the end; 0 keeps Frequency
    float Amplitude = 0.5f;
    double Attack = 0.005;            // seconds of linear rise
    double Decay = 0.0;               // time constant of the exponential fall; 0 holds the level
    double Release = 0.01;            // seconds of linear fade to silence at the end
    float Pan = 0.0f;                 // -1 left .. 1 right (stereo buffers only)
    const Wavetable* Wave = nullptr;  // null: a pure sine
};

}  // namespace engine
