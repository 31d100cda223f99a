/*
 * Measures how loud a clip is, as a peak and as an RMS, over all its channels together.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/audio/AudioClip.h"

// Level measurements the sound tests share.
namespace cliptest {

// Uses absolute values, so a negative swing counts; a clip with no frames gives 0.
inline float Peak(const engine::AudioClip& clip) {
    float peak = 0.0f;
    for (std::size_t frame = 0; frame < clip.FrameCount(); ++frame) {
        for (int channel = 0; channel < clip.Channels(); ++channel) {
            peak = std::max(peak, std::abs(clip.SampleAt(frame, channel)));
        }
    }
    return peak;
}

// Pools the channels: stereo with 0.6 throughout on one side and silence on the other gives
// sqrt(0.36 / 2), about 0.42.
inline double Rms(const engine::AudioClip& clip) {
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t frame = 0; frame < clip.FrameCount(); ++frame) {
        for (int channel = 0; channel < clip.Channels(); ++channel) {
            const double sample = clip.SampleAt(frame, channel);
            sum += sample * sample;
            ++count;
        }
    }
    return count == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(count));
}

}  // namespace cliptest
