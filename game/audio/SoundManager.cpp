/*
 * Plays effects on short-lived objects and links the two volume settings to the stored
 * preferences. The getters reload a setting from Prefs, and the setters store it and save at once.
 * Table and music player come from SoundAsset, the world from SceneLookup.
 */
#include "game/audio/SoundManager.h"

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "game/audio/SoundAsset.h"
#include "game/core/SceneLookup.h"
#include "game/economy/Prefs.h"

namespace game {

// Resets only the values in memory; the stored preferences stay and are read again by the next
// getter.
void SoundManager::ResetRun() {
    musicMultiplier = 1.0f;
    sfxMultiplier = 1.0f;
}

// The pointer leads into the asset's vector, so it must not be kept across a change to
// soundClipArray.
SoundAudioClip* SoundManager::GetAudioClipData(Sound sound) {
    SoundAsset* asset = SoundAsset::instance();
    if (!asset) return nullptr;
    for (auto& entry : asset->soundClipArray)
        if (entry.sound == sound) return &entry;
    return nullptr;
}

void SoundManager::PlaySound(Sound sound) {
    engine::World* world = SceneLookup::Current();
    if (!world) return;
    // A sound without an entry in the table is skipped.
    SoundAudioClip* entry = GetAudioClipData(sound);
    if (!entry) return;
    engine::Object& object = world->CreateObject("Sound");
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetVolume(GetSfxMul());
    auto* audio = world->FindService<engine::AudioService>();
    if (audio && !SoundAsset::instance()->sfxMixer.empty())
        source.SetOutputGroup(audio->FindGroup(SoundAsset::instance()->sfxMixer));
    if (!entry->Clips.empty())
        entry->clip = entry->Clips[world->Rand().Range(0, static_cast<int>(entry->Clips.size()))];
    // With the default entry volume 0.1, the clip gets 0.1 when effects are on and 0 when they are
    // off.
    if (auto clip = audio ? audio->FindClip(entry->clip) : nullptr)
        source.PlayOneShot(clip, entry->volume * GetSfxMul());
    // Set outside the clip check, so the object is removed even when no clip was found.
    source.Invoke("RemoveSound", entry->destroyDelay, [world, &object] { world->Destroy(object); });
}

float SoundManager::GetMusicMul() {
    musicMultiplier = Prefs::HasKey(MusicKey) ? Prefs::GetFloat(MusicKey, 1.0f) : 1.0f;
    MusicVolChange();
    return musicMultiplier;
}

float SoundManager::GetSfxMul() {
    sfxMultiplier = Prefs::HasKey(SfxKey) ? Prefs::GetFloat(SfxKey, 1.0f) : 1.0f;
    return sfxMultiplier;
}

void SoundManager::SetMusicMul(float value) {
    musicMultiplier = value;
    MusicVolChange();
    Prefs::SetFloat(MusicKey, value);
    // Flushed at once so a toggle survives the process being killed.
    Prefs::Save();
}

void SoundManager::SetSfxMul(float value) {
    sfxMultiplier = value;
    Prefs::SetFloat(SfxKey, value);
    Prefs::Save();
}

// Does nothing without an asset; SoundAsset::OnStart applies the stored volume later.
void SoundManager::MusicVolChange() {
    SoundAsset* asset = SoundAsset::instance();
    if (!asset) return;
    if (engine::AudioSource* music = asset->musicHandlers.Get()) music->SetVolume(musicMultiplier);
}

}  // namespace game
