#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/platform/Platform.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
class Object;
class World;
}  // namespace engine

// The real program's world (the app's services and the game) on a save held in memory,
// started from the first scene into the store. Headless unless a platform with a window
// is given (drawn with `render`). Frames are whole 1/60 s steps, as in a scripted run.
class LevelWorld {
public:
    static constexpr float Frame = 1.0f / 60.0f;

    // `around` adds services before the program's own (called with true) and after them.
    explicit LevelWorld(const std::map<std::string, int>& saved = {}, std::unique_ptr<engine::Platform> platform = {},
                        engine::RenderSettings render = {},
                        const std::function<void(engine::World&, bool before)>& around = {});
    ~LevelWorld();
    LevelWorld(const LevelWorld&) = delete;
    LevelWorld& operator=(const LevelWorld&) = delete;

    // Steps through the loading scene until the store's main menu is up; false if it never
    // comes.
    bool ReachMainMenu();
    // Taps the main menu's start button; true when the game is then in play.
    bool TapStart();
    void Steps(int frames);
    void Run(double seconds);
    // Puts the player at a point of the floor (its body too), as if it had walked there.
    void PutPlayer(glm::vec3 at);

    engine::World& World() { return *_world; }
    engine::KeyValueStore& Store() { return *_store; }
    nlohmann::json Dump() const;
    engine::Object* Find(const std::string& path) const;
    // One field of the first component of a type on an object, as a state dump writes it;
    // null when there is no such object, component or field.
    nlohmann::json Field(const std::string& path, const std::string& type, const std::string& field) const;

private:
    std::unique_ptr<engine::World> _world;
    engine::KeyValueStore* _store = nullptr;  // the world's saved progress
};
