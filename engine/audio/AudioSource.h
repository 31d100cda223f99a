#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerGroup.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioEmitter;
class AudioService;

// A scene component that plays sound through the world's AudioService. Scene files name the
// clip and the output group ("Clip", "OutputGroup"); the service resolves them. It plays only
// while active and enabled: disabling or destroying it stops everything it started.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // Describes the scene fields: Volume, Loop, PlayOnEnable, Clip, OutputGroup.
    static void Register();

    float Volume() const { return _volume; }
    // Clamped to 0..1 and applied at once to whatever is playing (the music toggle relies on it).
    void SetVolume(float volume);

    bool Loop() const { return _loop; }
    // Takes effect on the next Play().
    void SetLoop(bool loop) { _loop = loop; }

    bool PlayOnEnable() const { return _playOnEnable; }
    void SetPlayOnEnable(bool play) { _playOnEnable = play; }

    // The clip set in code, else the one the scene's "Clip" names (null if the service lacks it).
    std::shared_ptr<const AudioClip> Clip() const;
    void SetClip(std::shared_ptr<const AudioClip> clip);

    std::shared_ptr<MixerGroup> OutputGroup() const;
    void SetOutputGroup(std::shared_ptr<MixerGroup> group);

    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    bool IsPlaying() const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    AudioService* FindAudio() const;
    void ReportMissing(const char* field, const std::string& what, const std::string& name) const;

    float _volume = 1.0f;
    bool _loop = false;
    bool _playOnEnable = false;
    std::string _clipName;
    std::string _outputGroupName;
    std::shared_ptr<const AudioClip> _clip;
    std::shared_ptr<MixerGroup> _group;
    std::unique_ptr<AudioEmitter> _emitter;  // only while live and the world has audio
    AudioService* _service = nullptr;        // the service _emitter is attached to
};

}  // namespace engine
