#pragma once

#include "engine/audio/PlayRequest.h"

namespace engine {

// The device side of audio. Sources talk only to this, so headless runs and tests swap in
// SilentBackend and hear nothing while the rest of the game behaves the same.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Returns NoVoice when nothing could be started (no clip, an empty clip, no free channel).
    virtual VoiceId Play(const PlayRequest& request) = 0;
    // Volumes are clamped to 0..1. Unknown or finished voices are ignored.
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Called once a frame with the game clock: retires finished voices.
    virtual void Update(double gameTime) = 0;
};

}  // namespace engine
