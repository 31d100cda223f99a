#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PlayRecord.h"

namespace engine {

// Plays nothing but keeps a log of every play, so tests and headless runs can check what the
// player would have heard. A one-shot counts as playing until the game clock (given to Update)
// passes its start time plus the clip's duration; a loop plays until stopped.
class SilentBackend final : public AudioBackend {
public:
    VoiceId Play(const PlayRequest& request) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(double gameTime) override;

    const std::vector<PlayRecord>& Plays() const { return _plays; }
    void ClearPlays() { _plays.clear(); }
    // The voice's volume now (after later SetVoiceVolume calls); 0 once it stopped.
    float VoiceVolume(VoiceId voice) const;
    std::size_t PlayingCount() const { return _voices.size(); }

private:
    struct Voice {
        double EndTime = 0.0;
        float Volume = 0.0f;
        bool Loop = false;
    };

    std::unordered_map<VoiceId, Voice> _voices;
    std::vector<PlayRecord> _plays;
    double _now = 0.0;
    VoiceId _nextVoice = 1;
};

}  // namespace engine
