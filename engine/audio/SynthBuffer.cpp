/*
 * Renders tones and noise into mono scratch notes and sums them into an interleaved float buffer.
 * Each Add shapes its note frame by frame with an Envelope, then Mix applies the pan and wraps or
 * cuts the note at the buffer's end. Notes overlap by plain addition, so the sum can exceed 1;
 * Normalize belongs after the last Add. ToClip ends the sequence by giving the samples away.
 */
#include "engine/audio/SynthBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Wavetable.h"

namespace engine {

namespace {

constexpr double Rate = AudioClip::SampleRate;

// Rounds to the nearest frame, and negative times count as zero: 0.004 s is 176.4, so 176 frames.
std::size_t ToFrames(double seconds) { return static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * Rate)); }

// Attack ramp, exponential decay and a linear release so every event starts and ends at zero:
// a sound that stops on a non-zero sample clicks.
class Envelope {
public:
    // The release is cut to the length, so a 0.05 s note with a 0.1 s release fades over its whole
    // 2205 frames. _decayStep is the factor per frame that brings the level to 1/e after `decay`
    // seconds.
    Envelope(double length, double attack, double decay, double release)
        : _attackFrames(attack * Rate),
          _releaseStart((length - std::min(release, length)) * Rate),
          _releaseFrames(std::min(release, length) * Rate),
          _decayStep(decay > 0.0 ? std::exp(-1.0 / (decay * Rate)) : 1.0) {}

    // Called once per frame, in order.
    float Next() {
        double level = _decayLevel;
        _decayLevel *= _decayStep;
        // A zero attack never enters this branch, which also keeps the division away from zero.
        // Attack and release multiply, so they may overlap in a short note.
        if (_frame < _attackFrames) {
            level *= _frame / _attackFrames;
        }
        // With a zero release, _releaseStart lies beyond the note's last frame, so _releaseFrames
        // does not divide as zero.
        if (_frame > _releaseStart) {
            level *= std::max(1.0 - (_frame - _releaseStart) / _releaseFrames, 0.0);
        }
        _frame += 1.0;
        return static_cast<float>(level);
    }

private:
    double _attackFrames;
    double _releaseStart;
    double _releaseFrames;
    double _decayStep;
    double _decayLevel = 1.0;
    double _frame = 0.0;
};

// A tiny xorshift generator: its sequence is fixed by the seed on every platform, unlike the
// standard distributions.
class NoiseGenerator {
public:
    // Xorshift maps zero to zero for ever, so seed 0 is swapped for a fixed non-zero state.
    explicit NoiseGenerator(std::uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}

    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // Scales the 32-bit state to about -1..1; a state of 2147483648 gives 0.
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t _state;
};

// Share of the gap to its input that a one-pole filter closes per frame: 1000 Hz gives about
// 0.133. A higher cutoff comes closer to 1 and follows faster.
float OnePoleCoefficient(double cutoffHz) {
    return static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / Rate));
}

}  // namespace

// _samples is sized from _frames and _channels, so those must stay declared before it in the
// class. A channel count other than 2 becomes mono.
SynthBuffer::SynthBuffer(double seconds, int channels, bool looping)
    : _frames(ToFrames(seconds)),
      _channels(channels == 2 ? 2 : 1),
      _looping(looping),
      _samples(_frames * static_cast<std::size_t>(_channels), 0.0f) {}

void SynthBuffer::Add(const SynthTone& tone) {
    const std::size_t frames = ToFrames(tone.Length);
    const Wavetable& wave = tone.Wave ? *tone.Wave : Wavetable::Sine();
    const double endFrequency = tone.EndFrequency > 0.0 ? tone.EndFrequency : tone.Frequency;
    // A constant ratio per frame gives an exponential (musically even) glide.
    const double glide =
        frames > 1 ? std::pow(endFrequency / tone.Frequency, 1.0 / static_cast<double>(frames - 1)) : 1.0;
    Envelope envelope(tone.Length, tone.Attack, tone.Decay, tone.Release);
    std::vector<float> mono(frames);
    double phase = 0.0;
    double step = tone.Frequency / Rate;  // cycles per frame
    for (std::size_t i = 0; i < frames; ++i) {
        mono[i] = tone.Amplitude * envelope.Next() * wave.At(phase);
        phase += step;
        // One subtraction is enough while the step stays below one cycle per frame, that is below
        // 44100 Hz.
        if (phase >= 1.0) {
            phase -= 1.0;
        }
        step *= glide;
    }
    Mix(ToFrames(tone.Start), mono, tone.Pan);
}

void SynthBuffer::Add(const SynthNoise& noise) {
    const std::size_t frames = ToFrames(noise.Length);
    Envelope envelope(noise.Length, noise.Attack, noise.Decay, noise.Release);
    NoiseGenerator random(noise.Seed);
    // A coefficient of 1 makes both low-pass stages copy their input, and 0 keeps highState at
    // zero, so an unused filter needs no branch in the loop.
    const float lowpass = noise.LowpassHz > 0.0 ? OnePoleCoefficient(noise.LowpassHz) : 1.0f;
    const float highpass = noise.HighpassHz > 0.0 ? OnePoleCoefficient(noise.HighpassHz) : 0.0f;
    const std::size_t crackleFrames = ToFrames(0.004);
    float lowState1 = 0.0f;
    float lowState2 = 0.0f;
    float highState = 0.0f;
    float crackleTarget = 1.0f;
    float crackleLevel = 1.0f;
    std::vector<float> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // Two one-pole stages: a gentler slope sounds muffled, not thin.
        lowState1 += lowpass * (random.Next() - lowState1);
        lowState2 += lowpass * (lowState1 - lowState2);
        highState += highpass * (lowState2 - highState);
        // highState tracks the slow part of the signal; subtracting it leaves the high part.
        float sample = lowState2 - highState;
        if (noise.Crackle > 0.0f) {
            if (i % crackleFrames == 0) {
                // The draw is mapped to 0..1 and cubed, so low levels come up far more often than
                // loud ones: with Crackle 1, a jump of 0.5 gives a target of 0.125. It takes a
                // value from the same generator as the noise, so turning Crackle on also changes
                // the noise that follows.
                const float jump = 0.5f * (random.Next() + 1.0f);
                crackleTarget = 1.0f - noise.Crackle * (1.0f - jump * jump * jump);
            }
            // Closing 5% of the gap per frame spreads each jump over some dozens of frames, so the
            // level change itself does not click.
            crackleLevel += 0.05f * (crackleTarget - crackleLevel);
            sample *= crackleLevel;
        }
        mono[i] = noise.Amplitude * envelope.Next() * sample;
    }
    Mix(ToFrames(noise.Start), mono, noise.Pan);
}

void SynthBuffer::Mix(std::size_t startFrame, const std::vector<float>& mono, float pan) {
    // Guards the modulo below against an empty looping buffer.
    if (_frames == 0) {
        return;
    }
    // Equal-power pan keeps a centred sound as loud as a panned one.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    // Pan 0 gives cos and sin of 45 degrees, about 0.707 each, whose squares add up to 1. A mono
    // buffer ignores pan and mixes at full gain.
    const float left = _channels == 2 ? static_cast<float>(std::cos(angle)) : 1.0f;
    const float right = static_cast<float>(std::sin(angle));
    // Walk the note in runs that do not cross the buffer's end, wrapping between runs.
    std::size_t frame = _looping ? startFrame % _frames : startFrame;
    std::size_t done = 0;
    while (done < mono.size() && frame < _frames) {
        // In a looping buffer of 100 frames, a 50-frame note starting at frame 80 is written as 20
        // frames, then 30 from frame 0. A note longer than the buffer goes round several times and
        // adds onto itself.
        const std::size_t run = std::min(mono.size() - done, _frames - frame);
        float* out = _samples.data() + frame * static_cast<std::size_t>(_channels);
        const float* in = mono.data() + done;
        if (_channels == 1) {
            for (std::size_t i = 0; i < run; ++i) {
                out[i] += in[i];
            }
        } else {
            for (std::size_t i = 0; i < run; ++i) {
                out[i * 2] += in[i] * left;
                out[i * 2 + 1] += in[i] * right;
            }
        }
        done += run;
        // Without looping, this ends the loop and drops the rest of the note.
        frame = _looping ? 0 : _frames;
    }
}

void SynthBuffer::Normalize(float peak) {
    float largest = 0.0f;
    for (float sample : _samples) {
        largest = std::max(largest, std::abs(sample));
    }
    // Silence would otherwise divide by zero.
    if (largest <= 0.0f) {
        return;
    }
    const float gain = peak / largest;
    for (float& sample : _samples) {
        sample *= gain;
    }
}

// Callable only on an rvalue because it moves the samples out: _frames keeps its old value
// afterwards, so nothing may be added to this buffer again.
AudioClip SynthBuffer::ToClip(std::string name) && {
    return AudioClip(std::move(name), _channels, std::move(_samples));
}

}  // namespace engine
