#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/World.h"
#include "game/GameOptions.h"

// A world with the game installed, a save folder of its own and the test scenes.
class GameTestWorld : public ::testing::Test {
protected:
    explicit GameTestWorld(std::filesystem::path assets = MC_TEST_DATA_DIR);
    ~GameTestWorld() override;

    // Builds objects from a JSON array and runs their created and enabled steps.
    std::vector<engine::Object*> Load(const nlohmann::json& objects);
    // Loads a scene file of tests/game/data/scenes through the scene manager.
    void LoadScene(const std::string& name);
    // Runs whole frames of 1/60 s until `seconds` of game time have passed.
    void Run(double seconds);
    void Frame() { world->Step(1.0f / 60.0f); }
    // Runs frames until `done` holds, at most `maxSeconds` of game time.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10.0);

    // Replaces the world by a new one on the same save folder: the next run of the game.
    void Restart();

    std::filesystem::path SaveFile() const;

    std::filesystem::path saveDir;
    game::GameOptions options;
    std::unique_ptr<engine::World> world;
};
