#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/SampleFormat.h"

namespace engine {

// Immutable PCM sound at 44100 Hz, mono or stereo (interleaved). Shared between sources by
// std::shared_ptr<const AudioClip>, so a clip stays alive while any voice still plays it.
class AudioClip {
public:
    static constexpr int SampleRate = 44100;

    // Throws std::invalid_argument (naming the clip) for a channel count other than 1 or 2, a
    // sample count that is not a whole number of frames, or a float sample that is not finite.
    AudioClip(std::string name, int channels, std::vector<float> samples);
    AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    SampleFormat Format() const { return _format; }
    std::size_t FrameCount() const;
    double Duration() const;

    // Only the span of the clip's own format is non-empty.
    std::span<const float> FloatSamples() const { return _float; }
    std::span<const std::int16_t> Int16Samples() const { return _int16; }

    // One sample as -1..1 whatever the storage format.
    float SampleAt(std::size_t frame, int channel) const;

private:
    void CheckLayout(std::size_t sampleCount) const;

    std::string _name;
    int _channels;
    SampleFormat _format;
    std::vector<float> _float;
    std::vector<std::int16_t> _int16;
};

}  // namespace engine
