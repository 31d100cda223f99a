#pragma once
#include <memory>

#include "app/AppOptions.h"

namespace engine {
class World;
class KeyValueStore;
}  // namespace engine

namespace app {

// Sets up the world, its services and the saved progress, runs the first scene and, on
// the way out, runs the quit steps and flushes the saved progress.
class Application {
public:
    explicit Application(AppOptions options);
    ~Application();

    // Returns the process exit code: 0, or 1 when the game could not start or a tool
    // (screenshot, dump, recording) failed.
    int Run();

    engine::World& World() { return *_world; }

private:
    AppOptions _options;
    std::unique_ptr<engine::KeyValueStore> _store;
    std::unique_ptr<engine::World> _world;
};

}  // namespace app
