#pragma once

namespace engine {
class World;
}

namespace game {

// The world the game's static helpers (singleton look-ups, sound playing, saved settings)
// work in. The game runs one world at a time; a world that goes away unhooks itself, so a
// look-up after that finds nothing instead of touching freed memory.
class SceneLookup {
public:
    // Makes `world` the current one (idempotent).
    static void Attach(engine::World& world);
    // The current world, or nullptr when there is none.
    static engine::World* Current();
};

}  // namespace game
