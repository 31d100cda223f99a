#include "game/core/SceneLookup.h"

#include "engine/scene/Service.h"
#include "engine/scene/World.h"

namespace game {

namespace {

engine::World* g_current = nullptr;

// Lives as long as its world: services are destroyed with it.
class SceneLookupLink : public engine::Service {
public:
    explicit SceneLookupLink(engine::World& world) : _world(&world) {}
    ~SceneLookupLink() override {
        if (g_current == _world) g_current = nullptr;
    }

private:
    engine::World* _world;
};

}  // namespace

void SceneLookup::Attach(engine::World& world) {
    if (!world.FindService<SceneLookupLink>()) world.AddService<SceneLookupLink>(world);
    g_current = &world;
}

engine::World* SceneLookup::Current() { return g_current; }

}  // namespace game
