#pragma once
#include <string_view>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace game {

class ProgressStoreService;

// The game's way to the saved progress: integers and floats by key, has-key and save
// (flush), on the store of the open ProgressStoreService, the one owner of the save.
// InstallGame opens one for every game world, so the game never runs without it.
class Prefs {
public:
    Prefs() = delete;

    // Throws std::logic_error when no ProgressStoreService is open.
    static engine::KeyValueStore& Store();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    // Makes every write so far durable; false when the store could not.
    static bool Save();

private:
    friend class ProgressStoreService;
    // The services open and close their stores; the one opened last is used.
    static void Open(engine::KeyValueStore& store);
    static void Close(engine::KeyValueStore& store);

    static inline std::vector<engine::KeyValueStore*> _open;
};

}  // namespace game
