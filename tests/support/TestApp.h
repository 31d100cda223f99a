#pragma once
#include <memory>

#include "app/EngineSetup.h"
#include "engine/render/RenderSettings.h"

namespace engine {
class Platform;
class World;
}  // namespace engine

// The real game in a world, started as the app starts it: every component kind (the
// engine's, the game's and the app's), the engine's services on `platform` (headless when it
// has no window) on the fixed step, and the game installed on the game's own assets, its
// progress kept in memory unless the world holds a store already. The caller loads the scene.
class TestApp {
public:
    TestApp() = delete;

    static app::EngineServices Start(engine::World& world, std::unique_ptr<engine::Platform> platform,
                                     engine::RenderSettings render = {});
};
