/*
 * Sets up worlds for the benchmarks on top of TestGame. Install adds the services, and Build then
 * creates objects from a JSON array, such as the small scene WalkableStore returns. Physics and
 * tweens are always added; screens, navigation and sound only on request.
 */
#include "BenchStore.h"

#include "TestGame.h"
#include "engine/audio/AudioBackendFactory.h"
#include "engine/audio/AudioService.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/PhysicsService.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiService.h"

void BenchStore::Install(engine::World& world, Services services) {
    TestGame::Install(world);
    if (services.Screens) world.AddService<engine::UiService>().SetDrawListEnabled(false);
    world.AddService<engine::PhysicsService>();
    if (services.Navigation) world.AddService<engine::NavigationService>(world);
    world.AddService<engine::TweenService>();
    if (services.Sound) world.AddService<engine::AudioService>(engine::AudioBackendFactory::Open(true));
}

// The refs are paths from a root object, so renaming UI, InGame or Joystick means changing them
// too.
nlohmann::json BenchStore::WalkableStore(float floorSize) {
    nlohmann::json scene = nlohmann::json::parse(R"([
      {"name": "Game", "components": [{"type": "GameManager", "UIManager": {"ref": "UI"}}]},
      {"name": "UI", "components": [{"type": "UIManager", "InGameGroup": {"ref": "UI/InGame"}}], "children": [
        {"name": "InGame", "components": [{"type": "UIInGameGroup", "Joystick": {"ref": "UI/InGame/Joystick"}}],
         "children": [{"name": "Joystick", "components": [{"type": "Joystick"}]}]}]}
    ])");
    // Shared by the navigation surface and the collider, so characters can walk just where there
    // is ground. At 0.2 thick and centred at y = -0.1, its top is at y = 0.
    const nlohmann::json size = {floorSize, 0.2f, floorSize};
    scene.push_back(
        {{"name", "Floor"},
         {"position", {0, -0.1, 0}},
         {"components", {{{"type", "NavSurface"}, {"Size", size}}, {{"type", "BoxCollider"}, {"Size", size}}}}});
    return scene;
}

void BenchStore::Build(engine::World& world, const nlohmann::json& objects) {
    TestGame::Build(world, "bench.json", objects);
}
