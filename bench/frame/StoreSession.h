#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/RenderSettings.h"

namespace engine {
class World;
}  // namespace engine

namespace bench {

// The real game as the app starts it (headless, or in a window of `windowSize`), brought
// through the loading screen into the store with the start button tapped, and `crowd`
// walkers with overhead panels added. Progress lives in memory.
class StoreSession {
public:
    StoreSession(bool windowed, glm::ivec2 windowSize, int crowd, engine::RenderSettings render = {});
    ~StoreSession();
    StoreSession(const StoreSession&) = delete;
    StoreSession& operator=(const StoreSession&) = delete;

    engine::World& World() { return *_world; }
    bool Ready() const { return _ready; }
    void Frame();

private:
    std::unique_ptr<engine::World> _world;
    bool _ready = false;
};

}  // namespace bench
