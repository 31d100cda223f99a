#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldCodec.h"
#include "game/audio/Sound.h"

namespace game {

// One entry of the sound table. Clips are named as the audio service knows them.
struct SoundAudioClip {
    game::Sound sound = game::Sound::Music;
    // The clip to play; also receives the alternative last chosen.
    std::string clip;
    // Alternatives: when there are any, one is chosen at random on every play.
    std::vector<std::string> Clips;
    // Level of the effect before the effects setting.
    float volume = 0.1f;
    // Seconds after which the temporary sound object goes.
    float destroyDelay = 2.0f;
};

// "Music", "Walk", ... ; -1 for an unknown name.
int SoundFromName(const std::string& name);
const char* SoundName(game::Sound sound);

}  // namespace game

namespace engine {

// Scene files write an entry as {"sound": "Payment", "clip": "sfx_register", "Clips": [],
// "volume": 0.1, "destroyDelay": 2}; missing members keep their defaults.
template <>
struct FieldCodec<game::SoundAudioClip, void> {
    static std::string TypeName() { return "SoundAudioClip"; }
    static void Read(game::SoundAudioClip& v, const nlohmann::json& j, RefResolver& r);
    static nlohmann::json Write(const game::SoundAudioClip& v, RefWriter& w);
};

}  // namespace engine
