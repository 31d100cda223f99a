#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SceneObjects.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace game {
class ObjectPoolingManager;
}

// A headless world with the game installed (progress kept in memory) and the physics,
// navigation and tween services, stepped in frames of exactly one physics step.
//
// ShellScene() gives what characters reach through the game manager: the UI manager with
// the in-game group (a joystick without dead zone and the player's panel) and the pool
// manager with its item parent and the parking point "Pool/Parking" at (0, 0, -8).
class CharacterTest : public ::testing::Test {
public:
    static constexpr float Frame = 0.02f;

    static nlohmann::json ShellScene();
    // A floor with its top at y = 0, 20 x 20 around the origin, walkable and solid.
    static nlohmann::json Floor();

protected:
    CharacterTest();

    // Builds the objects (templates from assets/templates) and runs their created and
    // enabled steps.
    std::vector<engine::Object*> Load(const nlohmann::json& objects);
    // Bakes the navigation mesh as a scene load would.
    void Bake();
    void Steps(int frames);
    void Run(double seconds);

    engine::Object& Obj(const std::string& path);
    template <class T>
    T& Get(const std::string& path) {
        return SceneObjects::Component<T>(world, path);
    }
    game::ObjectPoolingManager& Pool();

    engine::World world;
};
