/*
 * Keeps one sound table reachable through a static reference and starts the scene's music from it.
 * SoundManager looks up its entries, mixer group and music player through instance().
 */
#include "game/audio/SoundAsset.h"

#include "engine/audio/AudioService.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "game/audio/SoundManager.h"
#include "game/core/SceneLookup.h"

namespace game {

SoundAsset* SoundAsset::instance() {
    if (SoundAsset* alive = _instance.Get()) return alive;
    engine::World* world = SceneLookup::Current();
    _instance = world ? world->FindComponent<SoundAsset>() : nullptr;
    return _instance.Get();
}

void SoundAsset::OnCreated() {
    SceneLookup::Attach(GetWorld());
    // Reads the remembered reference directly, without a search that could find this very object.
    // The early return keeps a duplicate from adding its mixer group.
    SoundAsset* remembered = _instance.Get();
    if (remembered && remembered != this) {
        GetWorld().Destroy(Owner());
        return;
    }
    // The table names its effects group; the audio service makes it if nobody has yet.
    if (auto* audio = GetWorld().FindService<engine::AudioService>(); audio && !sfxMixer.empty())
        audio->AddGroup(sfxMixer);
}

// The getters are called for their effect: they reload the stored settings, and GetMusicMul also
// sets the music player's volume.
void SoundAsset::OnStart() {
    if (instance()) SelectMusicClips();
    SoundManager::GetMusicMul();
    SoundManager::GetSfxMul();
}

void SoundAsset::SelectMusicClips() {
    engine::AudioSource* music = musicHandlers.Get();
    SoundAudioClip* entry = SoundManager::GetAudioClipData(Sound::Music);
    if (!music || !entry) return;
    auto* audio = GetWorld().FindService<engine::AudioService>();
    auto clip = audio ? audio->FindClip(entry->clip) : nullptr;
    if (!clip) {
        engine::Log::Warn("SoundAsset on \"" + Owner().Path() + "\": no music clip \"" + entry->clip + "\"");
        return;
    }
    music->SetClip(clip);
    music->Play();
}

}  // namespace game
