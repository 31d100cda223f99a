/*
 * Converts sound table entries between JSON and SoundAudioClip, and sounds between names and enum
 * values. The codec uses the name functions, so files can say "Payment" instead of 2.
 */
#include "game/audio/SoundAudioClip.h"

namespace game {

namespace {
// The position in this list is the enum value, so both must keep the same order: "Money" stands at
// index 4 and Sound::Money is 4.
constexpr const char* kNames[] = {"Music", "Walk", "Payment", "Item", "Money", "DropItem", "DropMoney", "BuyArea"};
constexpr int kCount = sizeof(kNames) / sizeof(kNames[0]);
}  // namespace

int SoundFromName(const std::string& name) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) return i;
    return -1;
}

// A value outside 0 to 7 gives "?" instead of reading past the list.
const char* SoundName(game::Sound sound) {
    const int i = static_cast<int>(sound);
    return i >= 0 && i < kCount ? kNames[i] : "?";
}

}  // namespace game

namespace engine {

void FieldCodec<game::SoundAudioClip, void>::Read(game::SoundAudioClip& v, const nlohmann::json& j, RefResolver& r) {
    detail::Expect(j.is_object(), "a sound entry {\"sound\": ..., \"clip\": ...}", j);
    // Filled separately and moved into v only at the end, so a member that throws leaves v as it
    // was, and members absent from the JSON get their defaults rather than old values of v.
    game::SoundAudioClip entry;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        if (key == "sound") {
            if (value.is_string()) {
                const int s = game::SoundFromName(value.get<std::string>());
                if (s < 0)
                    throw FieldError(
                        "sound: expected a sound name (Music, Walk, Payment, Item, Money, "
                        "DropItem, DropMoney, BuyArea), got " +
                        detail::Describe(value));
                entry.sound = static_cast<game::Sound>(s);
            } else {
                FieldCodec<game::Sound>::Read(entry.sound, value, r);
            }
        } else if (key == "clip") {
            FieldCodec<std::string>::Read(entry.clip, value, r);
        } else if (key == "Clips") {
            FieldCodec<std::vector<std::string>>::Read(entry.Clips, value, r);
        } else if (key == "volume") {
            FieldCodec<float>::Read(entry.volume, value, r);
        } else if (key == "destroyDelay") {
            FieldCodec<float>::Read(entry.destroyDelay, value, r);
        } else {
            // Unknown keys are refused, so a misspelt "Volume" is reported instead of silently
            // leaving 0.1.
            throw FieldError("unknown member \"" + key +
                             "\" (a sound entry has sound, clip, Clips, volume, destroyDelay)");
        }
    }
    v = std::move(entry);
}

nlohmann::json FieldCodec<game::SoundAudioClip, void>::Write(const game::SoundAudioClip& v, RefWriter&) {
    return {{"sound", game::SoundName(v.sound)},
            {"clip", v.clip},
            {"Clips", v.Clips},
            {"volume", v.volume},
            {"destroyDelay", v.destroyDelay}};
}

}  // namespace engine
