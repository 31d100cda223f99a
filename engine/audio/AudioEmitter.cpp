/*
 * Turns play calls into backend voices and remembers their ids, so that volume changes and stops
 * can reach them later. One id is kept for the main clip and a list for the one-shots, each with
 * its own scale. Every level sent to the backend comes from HeardVolume, both at the start and on
 * a refresh.
 */
#include "engine/audio/AudioEmitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioEmitter::AudioEmitter(AudioBackend& backend, Clock clock) : _backend(backend), _clock(std::move(clock)) {}

// Calls into the backend, which therefore has to outlive the emitter.
AudioEmitter::~AudioEmitter() { Stop(); }

void AudioEmitter::SetVolume(float volume) {
    // NaN is caught first because std::clamp would let it through.
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    RefreshVolume();
}

void AudioEmitter::SetOutputGroup(std::shared_ptr<MixerGroup> group) {
    _group = std::move(group);
    RefreshVolume();
}

void AudioEmitter::Play() {
    if (!_clip) {
        return;
    }
    if (_mainVoice != NoVoice) {
        // The id is about to be overwritten, and without it the old voice could no longer be
        // stopped from here.
        _backend.Stop(_mainVoice);
    }
    _mainVoice = _backend.Play(PlayRequest{_clip, HeardVolume(1.0f), _loop, Now()});
}

void AudioEmitter::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        return;
    }
    // Pruned on each new one-shot, so the list does not keep growing with finished voices.
    ForgetFinishedOneShots();
    // A scale above 1 is allowed, as only the product is clamped: volume 0.5 with scale 1.5 gives
    // 0.75 without a group.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    const VoiceId id = _backend.Play(PlayRequest{std::move(clip), HeardVolume(scale), false, Now()});
    if (id != NoVoice) {
        // The scale is stored so that RefreshVolume can work out the level again.
        _oneShots.push_back(Voice{id, scale});
    }
}

void AudioEmitter::Stop() {
    if (_mainVoice != NoVoice) {
        _backend.Stop(_mainVoice);
        _mainVoice = NoVoice;
    }
    for (const Voice& voice : _oneShots) {
        _backend.Stop(voice.Id);
    }
    _oneShots.clear();
}

bool AudioEmitter::IsPlaying() const {
    if (_mainVoice != NoVoice && _backend.IsPlaying(_mainVoice)) {
        return true;
    }
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [this](const Voice& voice) { return _backend.IsPlaying(voice.Id); });
}

void AudioEmitter::RefreshVolume() {
    if (_mainVoice != NoVoice) {
        _backend.SetVoiceVolume(_mainVoice, HeardVolume(1.0f));
    }
    ForgetFinishedOneShots();
    for (const Voice& voice : _oneShots) {
        _backend.SetVoiceVolume(voice.Id, HeardVolume(voice.Scale));
    }
}

float AudioEmitter::HeardVolume(float scale) const {
    const float group = _group ? _group->EffectiveVolume() : 1.0f;
    return std::clamp(_volume * scale * group, 0.0f, 1.0f);
}

double AudioEmitter::Now() const { return _clock ? _clock() : 0.0; }

void AudioEmitter::ForgetFinishedOneShots() {
    std::erase_if(_oneShots, [this](const Voice& voice) { return !_backend.IsPlaying(voice.Id); });
}

}  // namespace engine
