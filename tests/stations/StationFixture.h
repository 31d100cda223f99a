#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SceneObjects.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/GameOptions.h"

namespace game {
class Player;
}

// A headless world with the game installed on a save folder of its own, physics and
// tweens, stepped in frames of one physics step. Shell() gives what stations reach
// through the game manager: the screens (joystick, the player's panel, the upgrade
// button), the pool manager with the item templates and the decorative bill, a floor and
// the player at the origin.
class StationTest : public ::testing::Test {
public:
    static constexpr float Frame = 0.02f;
    static nlohmann::json Shell();

protected:
    StationTest();
    ~StationTest() override;

    // Builds the shell and `objects` in a fresh world and runs one frame.
    void Start(const nlohmann::json& objects);
    // Quits the running world (as the app does) and starts the same objects again on the
    // same save folder: the next run of the game.
    void Restart(const nlohmann::json& objects);
    void Steps(int frames);
    void Run(double seconds);
    // Puts the player there and lets the contacts settle (two frames).
    void PlayerAt(const glm::vec3& position);
    void SetInGame();

    engine::Object& Obj(const std::string& path);
    template <class T>
    T& Get(const std::string& path) {
        return SceneObjects::Component<T>(*world, path);
    }
    game::Player& ThePlayer();
    std::filesystem::path SaveFile() const;
    // A key read straight from the save file; -1 when absent.
    long long Saved(const std::string& key) const;

    std::filesystem::path saveDir;
    game::GameOptions options;
    std::unique_ptr<engine::World> world;
};
