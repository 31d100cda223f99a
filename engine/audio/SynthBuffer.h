#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthNoise.h"
#include "engine/audio/SynthTone.h"

namespace engine {

// A float mixing buffer at 44100 Hz that tones and noise bursts are added into. A looping
// buffer wraps anything that runs past its end back to the start, so a note ringing over the
// loop point continues seamlessly into the next pass instead of being cut off.
class SynthBuffer {
public:
    SynthBuffer(double seconds, int channels, bool looping);

    std::size_t FrameCount() const { return _frames; }
    int Channels() const { return _channels; }

    void Add(const SynthTone& tone);
    void Add(const SynthNoise& noise);

    // Scales the whole buffer so its largest magnitude is `peak` (a silent buffer stays silent).
    void Normalize(float peak);

    AudioClip ToClip(std::string name) &&;

private:
    void Mix(std::size_t startFrame, const std::vector<float>& mono, float pan);

    std::size_t _frames;
    int _channels;
    bool _looping;
    std::vector<float> _samples;
};

}  // namespace engine
