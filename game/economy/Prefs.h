#pragma once
#include <cstdint>
#include <string_view>

namespace engine {
class KeyValueStore;
}

namespace game {

// The game's way to the persistent key-value store: integers and floats by key, has-key
// and save (flush). The app attaches the real store; until then an in-memory one stands
// in, so nothing the game does depends on a store being there.
class Prefs {
public:
    // Not owned; it must outlive its use or be detached (nullptr) first.
    static void AttachStore(engine::KeyValueStore* store);
    static engine::KeyValueStore& Store();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    // Makes every write so far durable; false when the store could not.
    static bool Save();
};

}  // namespace game
