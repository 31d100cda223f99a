#pragma once

#include <string>

#include "engine/audio/PlayRequest.h"

namespace engine {

// One entry of SilentBackend's log: what would have been heard, and when.
struct PlayRecord {
    std::string ClipName;
    float Volume = 0.0f;
    bool Loop = false;
    double GameTime = 0.0;
    VoiceId Voice = NoVoice;
};

}  // namespace engine
