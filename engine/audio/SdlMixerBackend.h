#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays through SDL2_mixer. Opens the default audio device at 44100 Hz, 16-bit stereo (SDL
// converts if the hardware differs, so our PCM can be handed over raw), one mixer channel per
// voice. Only one may exist at a time because SDL_mixer's device is process-wide.
class SdlMixerBackend final : public AudioBackend {
public:
    struct Options {
        int Channels = 32;  // grows (up to MaxChannels) when every channel is busy
        int MaxChannels = 256;
        int BufferFrames = 1024;  // device buffer: latency versus underrun risk
    };

    // Throws std::runtime_error with SDL's reason when the device cannot be opened.
    SdlMixerBackend();
    explicit SdlMixerBackend(const Options& options);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    VoiceId Play(const PlayRequest& request) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(double gameTime) override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
