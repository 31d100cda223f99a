/*
 * Plays a component's sound through an AudioEmitter that exists only between OnEnabled and
 * OnDisabled. The volume and group setters store their value and pass it on if there is an
 * emitter; OnEnabled applies the stored values to the one it builds. Names from the scene are
 * resolved through the AudioService, the group in OnEnabled and the clip at the first Play(). A
 * disabled source, or a world without audio, has no emitter, and playing or stopping then does
 * nothing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioEmitter.h"
#include "engine/audio/AudioService.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace engine {

AudioSource::AudioSource() = default;

// Voices were stopped in OnDisabled, which always runs before destruction of a live source.
AudioSource::~AudioSource() = default;

void AudioSource::Register() {
    Describe<AudioSource>("AudioSource")
        .Field("Volume", &AudioSource::_volume)
        .Field("Loop", &AudioSource::_loop)
        .Field("PlayOnEnable", &AudioSource::_playOnEnable)
        .Field("Clip", &AudioSource::_clipName)
        .Field("OutputGroup", &AudioSource::_outputGroupName);
}

void AudioSource::SetVolume(float volume) {
    // NaN is tested first because std::clamp would hand it back unchanged.
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (_emitter) {
        _emitter->SetVolume(_volume);
    }
}

std::shared_ptr<const AudioClip> AudioSource::Clip() const {
    // A name found below is not stored here, so until Play() keeps a clip each call asks the
    // service again.
    if (_clip || _clipName.empty()) {
        return _clip;
    }
    const AudioService* audio = FindAudio();
    return audio ? audio->FindClip(_clipName) : nullptr;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // The name must be read before the next line moves the pointer away. A null clip clears both,
    // so an earlier scene name cannot bring a clip back.
    _clipName = clip ? clip->Name() : std::string();
    _clip = std::move(clip);
}

std::shared_ptr<MixerGroup> AudioSource::OutputGroup() const {
    if (_group || _outputGroupName.empty()) {
        return _group;
    }
    const AudioService* audio = FindAudio();
    return audio ? audio->FindGroup(_outputGroupName) : nullptr;
}

void AudioSource::SetOutputGroup(std::shared_ptr<MixerGroup> group) {
    _outputGroupName = group ? group->Name() : std::string();
    _group = std::move(group);
    if (_emitter) {
        _emitter->SetOutputGroup(_group);
    }
}

void AudioSource::Play() {
    if (!_emitter) {
        return;
    }
    // A clip once found is kept, so later plays skip the lookup. After a failure _clip stays null
    // and the next Play() tries again.
    if (!_clip && !_clipName.empty()) {
        _clip = _service->FindClip(_clipName);
        if (!_clip) {
            ReportMissing("Clip", "clip", _clipName);
            return;
        }
    }
    _emitter->SetClip(_clip);
    _emitter->SetLoop(_loop);
    _emitter->Play();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (_emitter) {
        _emitter->PlayOneShot(std::move(clip), volumeScale);
    }
}

void AudioSource::Stop() {
    if (_emitter) {
        _emitter->Stop();
    }
}

bool AudioSource::IsPlaying() const { return _emitter && _emitter->IsPlaying(); }

void AudioSource::OnEnabled() {
    _service = FindAudio();
    if (_service == nullptr) {
        Log::Warn("AudioSource on '" + Owner().Path() + "': the world has no audio service; it stays silent");
        return;
    }
    if (!_group && !_outputGroupName.empty()) {
        _group = _service->FindGroup(_outputGroupName);
        if (!_group) {
            ReportMissing("OutputGroup", "mixer group", _outputGroupName);
        }
    }
    World& world = GetWorld();
    _emitter = std::make_unique<AudioEmitter>(_service->Backend(), [&world] { return world.Now(); });
    // Volume and group are set before Play() below can start a sound, so it begins at the right
    // level.
    _emitter->SetVolume(_volume);
    _emitter->SetOutputGroup(_group);
    _service->Attach(*_emitter);
    if (_playOnEnable) {
        Play();
    }
}

void AudioSource::OnDisabled() {
    if (!_emitter) {
        return;
    }
    _emitter->Stop();
    // The service holds a plain pointer to the emitter, so it must be detached before it is
    // destroyed.
    _service->Detach(*_emitter);
    _emitter.reset();
    _service = nullptr;
}

AudioService* AudioSource::FindAudio() const { return GetWorld().FindService<AudioService>(); }

void AudioSource::ReportMissing(const char* field, const std::string& what, const std::string& name) const {
    Log::Error("AudioSource on '" + Owner().Path() + "', field " + field + ": the audio service has no " + what +
               " named '" + name + "'");
}

}  // namespace engine
