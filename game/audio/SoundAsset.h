#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/audio/SoundAudioClip.h"

namespace game {

// The sound table, the effects' mixer group and the music player of the scene. One per
// run; a second one removes its own object.
class SoundAsset : public engine::Component {
public:
    // Name of the audio service's mixer group every effect plays through.
    std::string sfxMixer;
    std::vector<SoundAudioClip> soundClipArray;
    engine::Ref<engine::AudioSource> musicHandlers;

    // The remembered instance; when there is none (or it was destroyed) the loaded scenes
    // are searched and what is found is remembered.
    static SoundAsset* instance();

    // Starts the Music entry's clip on the music player.
    void SelectMusicClips();

    void OnCreated() override;
    void OnStart() override;

private:
    static inline engine::Ref<SoundAsset> _instance;
};

}  // namespace game
