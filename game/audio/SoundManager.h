#pragma once
#include "game/audio/Sound.h"
#include "game/audio/SoundAudioClip.h"

namespace game {

// Plays the game's effects and keeps the music and effects settings. Each effect gets a
// temporary "Sound" object that removes itself after the entry's destroyDelay.
class SoundManager {
public:
    using Sound = game::Sound;

    SoundManager() = delete;

    // 1 = on, 0 = off.
    static inline float musicMultiplier = 1.0f;
    static inline float sfxMultiplier = 1.0f;
    static inline float f = 0.0f;

    static void PlaySound(Sound sound);
    // The first entry of the sound table for the sound; nullptr when there is none.
    static SoundAudioClip* GetAudioClipData(Sound sound);
    // Reads "MusicMul" (1 when absent), applies it to the music and returns it.
    static float GetMusicMul();
    // Reads "SfxMul" (1 when absent) and returns it.
    static float GetSfxMul();
    static void SetMusicMul(float value);
    static void SetSfxMul(float value);
    static void MusicVolChange();

    // Both settings back to on for a new run in the same process.
    static void ResetRun();

private:
    static constexpr const char* MusicKey = "MusicMul";
    static constexpr const char* SfxKey = "SfxMul";
};

}  // namespace game
