#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameOptions.h"

namespace engine {
class Object;
class SilentBackend;
class World;
}  // namespace engine

// A world set up the way the tests and the benchmarks share: every engine component kind a
// scene or template may name, the game installed, and objects built as a scene load builds
// them.
class TestGame {
public:
    TestGame() = delete;

    // Describes the engine's component types: physics, navigation, animation, drawing,
    // screens and sound sources. Describing them again is harmless.
    static void RegisterEngineComponents();
    // Registers the engine's components and installs the game (its own assets when the
    // options name none).
    static void Install(engine::World& world, const game::GameOptions& options = {});
    // Builds scene objects (templates by name through the world's scene manager), runs their
    // created and enabled steps, then the destruction they asked for, as a scene load ends.
    // `fileName` names the objects in errors.
    static std::vector<engine::Object*> Build(engine::World& world, const std::string& fileName,
                                              const nlohmann::json& objects);
    // The screens that characters and stations reach through the game manager: the game
    // manager ("Game") and the UI manager ("UI") with the in-game group (a joystick without
    // dead zone, "UI/InGame/Joystick", and the player's panel) and, with `upgradeButton`, the
    // always-on group with its upgrade button switched off ("UI/AlwaysOn/Upgrade").
    static nlohmann::json Screens(bool upgradeButton);
    // Adds the sound service on the silent backend (which records what played), returned;
    // only the clips that are asked for are made.
    static engine::SilentBackend& AddSilentSound(engine::World& world);
};
