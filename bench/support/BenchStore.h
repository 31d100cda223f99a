#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

// Sets up a world for a frame benchmark the way the headless game runs: every engine
// component kind known, the game installed on the real templates, and the services asked
// for added in the game's order (screens, physics, navigation, tweens, sound).
class BenchStore {
public:
    struct Services {
        bool Screens = false;  // a screen service without a draw list
        bool Navigation = false;
        bool Sound = false;  // through the silent backend
    };

    BenchStore() = delete;

    static void Install(engine::World& world, Services services);
    // The first objects of a scene to walk in: the game manager, the screens with the
    // in-game joystick, and a square floor `floorSize` metres wide (navigation surface and
    // collider) with its top at 0.
    static nlohmann::json WalkableStore(float floorSize);
    // Builds scene objects (templates by name from the real folder) and runs their created
    // and enabled steps (and the destruction they asked for).
    static void Build(engine::World& world, const nlohmann::json& objects);
};
