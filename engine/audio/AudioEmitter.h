#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerGroup.h"

namespace engine {

// What an audio source does, without the scene: one main clip (Play, optionally looping) plus
// any number of overlapping one-shots on a backend. The heard level of each voice is Volume() x
// its volume scale x the output group's effective volume. Destroying the emitter stops
// everything it started. The AudioSource component wraps one; tools can use it bare.
class AudioEmitter {
public:
    using Clock = std::function<double()>;

    // The clock stamps each play with the game time; without one every play is at time 0.
    explicit AudioEmitter(AudioBackend& backend, Clock clock = nullptr);
    ~AudioEmitter();
    AudioEmitter(const AudioEmitter&) = delete;
    AudioEmitter& operator=(const AudioEmitter&) = delete;

    float Volume() const { return _volume; }
    // Clamped to 0..1 and applied at once to whatever this source is playing.
    void SetVolume(float volume);

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }

    // Takes effect on the next Play().
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    const std::shared_ptr<MixerGroup>& OutputGroup() const { return _group; }
    void SetOutputGroup(std::shared_ptr<MixerGroup> group);

    // Restarts the main clip from its beginning; one-shots already sounding carry on.
    // Without a clip it does nothing.
    void Play();
    // Fire and forget: overlaps whatever else this source plays, never loops.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot.
    void Stop();
    bool IsPlaying() const;

    // Re-applies the heard level to sounding voices, e.g. after a mixer group's volume changed.
    void RefreshVolume();

private:
    struct Voice {
        VoiceId Id = NoVoice;
        float Scale = 1.0f;
    };

    float HeardVolume(float scale) const;
    double Now() const;
    void ForgetFinishedOneShots();

    AudioBackend& _backend;
    Clock _clock;
    float _volume = 1.0f;
    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    std::shared_ptr<MixerGroup> _group;
    VoiceId _mainVoice = NoVoice;
    std::vector<Voice> _oneShots;
};

}  // namespace engine
