#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// Names one sound started on a backend; ids are never reused within a backend's life.
using VoiceId = std::uint64_t;
inline constexpr VoiceId NoVoice = 0;

// What a source asks a backend to play. Volume is already the heard level (source volume x
// volume scale x mixer group), so backends need not know about sources or groups.
struct PlayRequest {
    std::shared_ptr<const AudioClip> Clip;
    float Volume = 1.0f;
    bool Loop = false;
    double GameTime = 0.0;
};

}  // namespace engine
