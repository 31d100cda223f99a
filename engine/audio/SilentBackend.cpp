/*
 * Follows voices by game time without making any sound. Play logs each accepted request and stores
 * when its voice ends; Update moves the clock and removes voices that are over.
 */
#include "engine/audio/SilentBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float ClampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

VoiceId SilentBackend::Play(const PlayRequest& request) {
    // A refused request uses no id and leaves no record.
    if (!request.Clip || request.Clip->FrameCount() == 0) {
        return NoVoice;
    }
    const VoiceId id = _nextVoice++;
    const float volume = ClampVolume(request.Volume);
    _voices[id] = Voice{request.GameTime + request.Clip->Duration(), volume, request.Loop};
    _plays.push_back(PlayRecord{request.Clip->Name(), volume, request.Loop, request.GameTime, id});
    return id;
}

void SilentBackend::SetVoiceVolume(VoiceId voice, float volume) {
    const auto found = _voices.find(voice);
    if (found != _voices.end()) {
        found->second.Volume = ClampVolume(volume);
    }
}

void SilentBackend::Stop(VoiceId voice) { _voices.erase(voice); }

void SilentBackend::StopAll() { _voices.clear(); }

bool SilentBackend::IsPlaying(VoiceId voice) const { return _voices.contains(voice); }

void SilentBackend::Update(double gameTime) {
    _now = gameTime;
    // A 2-second clip started at 10 ends at 12 and is removed by the first Update with 12 or more;
    // until then IsPlaying stays true. Looping voices last until stopped.
    std::erase_if(_voices, [this](const auto& entry) { return !entry.second.Loop && entry.second.EndTime <= _now; });
}

float SilentBackend::VoiceVolume(VoiceId voice) const {
    const auto found = _voices.find(voice);
    return found == _voices.end() ? 0.0f : found->second.Volume;
}

}  // namespace engine
