/*
 * Sets up the world for character tests and steps it by hand. The constructor installs the game
 * and its services before a test loads objects; the scene helpers return JSON that a test can
 * extend and pass to Load, and Steps or Run then advance time.
 */
#include "CharacterFixture.h"

#include <cmath>

#include "TestGame.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/PhysicsService.h"
#include "engine/tween/TweenService.h"
#include "game/core/ObjectPoolingManager.h"

using nlohmann::json;

CharacterTest::CharacterTest() {
    TestGame::Install(world);
    world.AddService<engine::PhysicsService>();
    world.AddService<engine::NavigationService>(world);
    world.AddService<engine::TweenService>();
}

json CharacterTest::ShellScene() {
    json scene = TestGame::Screens(false);
    scene.push_back(json::parse(R"({"name": "Pool", "components": [{"type": "ObjectPoolingManager",
          "ItemParent": {"ref": "Pool/Items"}, "AIParent": {"ref": "Pool/Parking"}}],
       "children": [{"name": "Items"}, {"name": "Parking", "position": [0, 0, -8]}]})"));
    return scene;
}

json CharacterTest::Floor() {
    // The box is centred on its position, so -0.1 + 0.2 / 2 puts the top at y = 0.
    return json::parse(R"({"name": "Floor", "position": [0, -0.1, 0], "components": [
        {"type": "NavSurface", "Size": [20, 0.2, 20]}, {"type": "BoxCollider", "Size": [20, 0.2, 20]}]})");
}

std::vector<engine::Object*> CharacterTest::Load(const json& objects) {
    return TestGame::Build(world, "characters-test.json", objects);
}

void CharacterTest::Bake() {
    const engine::NavBakeResult result = world.GetService<engine::NavigationService>().Bake();
    // A fatal assertion leaves only this helper; the calling test runs on after a failed bake.
    ASSERT_TRUE(result) << result.Error;
}

void CharacterTest::Steps(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(Frame);
}

// Rounds to the nearest frame: 0.46 s is 23 frames, and less than half a frame runs none.
void CharacterTest::Run(double seconds) { Steps(static_cast<int>(std::lround(seconds / Frame))); }

engine::Object& CharacterTest::Obj(const std::string& path) { return SceneObjects::Find(world, path); }

game::ObjectPoolingManager& CharacterTest::Pool() { return Get<game::ObjectPoolingManager>("Pool"); }
