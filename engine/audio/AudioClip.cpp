/*
 * Holds decoded samples in one of two vectors, chosen by the constructor and recorded in the
 * format, which FrameCount and SampleAt use to pick the right one. Both constructors check the
 * layout before a clip exists, so later divisions by the channel count are sound.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : _name(std::move(name)), _channels(channels), _format(SampleFormat::Float32), _float(std::move(samples)) {
    // Measures the member, since the parameter has already been moved from.
    CheckLayout(_float.size());
    for (std::size_t i = 0; i < _float.size(); ++i) {
        if (!std::isfinite(_float[i])) {
            throw std::invalid_argument("audio clip '" + _name + "': sample " + std::to_string(i) +
                                        " is not a finite number");
        }
    }
}

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _channels(channels), _format(SampleFormat::Int16), _int16(std::move(samples)) {
    CheckLayout(_int16.size());
}

void AudioClip::CheckLayout(std::size_t sampleCount) const {
    // Has to come before the remainder below, which would divide by zero for a channel count of 0.
    if (_channels != 1 && _channels != 2) {
        throw std::invalid_argument("audio clip '" + _name + "': channels must be 1 or 2, got " +
                                    std::to_string(_channels));
    }
    if (sampleCount % static_cast<std::size_t>(_channels) != 0) {
        throw std::invalid_argument("audio clip '" + _name + "': " + std::to_string(sampleCount) +
                                    " samples is not a whole number of stereo frames");
    }
}

std::size_t AudioClip::FrameCount() const {
    const std::size_t count = _format == SampleFormat::Float32 ? _float.size() : _int16.size();
    // For stereo, 88200 samples make 44100 frames, which is one second.
    return count / static_cast<std::size_t>(_channels);
}

double AudioClip::Duration() const { return static_cast<double>(FrameCount()) / SampleRate; }

float AudioClip::SampleAt(std::size_t frame, int channel) const {
    // Frames are interleaved: in stereo, frame 3 on channel 1 is sample 7.
    const std::size_t index = frame * static_cast<std::size_t>(_channels) + static_cast<std::size_t>(channel);
    if (_format == SampleFormat::Float32) {
        return _float.at(index);
    }
    // Maps -32768 to exactly -1 and 32767 to just under 1.
    return static_cast<float>(_int16.at(index)) / 32768.0f;
}

}  // namespace engine
