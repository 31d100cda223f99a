#include "CharacterFixture.h"

#include <cmath>

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiComponents.h"
#include "game/GameInstall.h"
#include "game/core/ObjectPoolingManager.h"

using nlohmann::json;

CharacterTest::CharacterTest() {
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimComponents();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    engine::NavigationService::RegisterComponents();
    engine::AudioSource::Register();
    game::GameOptions options;
    options.AssetDirectory = MC_ASSET_DIR;
    game::InstallGame(world, options);
    world.AddService<engine::PhysicsService>();
    world.AddService<engine::NavigationService>(world);
    world.AddService<engine::TweenService>();
}

json CharacterTest::ShellScene() {
    return json::parse(R"([
      {"name": "Game", "components": [{"type": "GameManager", "UIManager": {"ref": "UI"}}]},
      {"name": "UI", "components": [{"type": "UIManager", "InGameGroup": {"ref": "UI/InGame"}}], "children": [
        {"name": "InGame", "components": [{"type": "UIInGameGroup",
            "Joystick": {"ref": "UI/InGame/Joystick"}, "PlayerCanvas": {"ref": "UI/InGame/PlayerCanvas"}}],
         "children": [
          {"name": "Joystick", "components": [{"type": "Joystick", "DeadZone": 0}]},
          {"name": "PlayerCanvas", "components": [{"type": "UIPlayerCanvas", "Txt": {"ref": "UI/InGame/PlayerCanvas/Txt"}}],
           "children": [{"name": "Txt", "components": [{"type": "UiText"}]}]}
        ]}
      ]},
      {"name": "Pool", "components": [{"type": "ObjectPoolingManager",
          "ItemParent": {"ref": "Pool/Items"}, "AIParent": {"ref": "Pool/Parking"}}],
       "children": [{"name": "Items"}, {"name": "Parking", "position": [0, 0, -8]}]}
    ])");
}

json CharacterTest::Floor() {
    return json::parse(R"({"name": "Floor", "position": [0, -0.1, 0], "components": [
        {"type": "NavSurface", "Size": [20, 0.2, 20]}, {"type": "BoxCollider", "Size": [20, 0.2, 20]}]})");
}

std::vector<engine::Object*> CharacterTest::Load(const json& objects) {
    engine::SceneBuilder builder(world, "characters-test.json", [this](const std::string& name) {
        return world.GetService<engine::SceneManager>().ReadTemplateFile(name);
    });
    auto built = builder.Build(objects, nullptr);
    engine::SceneBuilder::Activate(world, built);
    world.FlushDestroyed();
    return built;
}

void CharacterTest::Bake() {
    const engine::NavBakeResult result = world.GetService<engine::NavigationService>().Bake();
    ASSERT_TRUE(result) << result.Error;
}

void CharacterTest::Steps(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(Frame);
}

void CharacterTest::Run(double seconds) { Steps(static_cast<int>(std::lround(seconds / Frame))); }

engine::Object& CharacterTest::Obj(const std::string& path) {
    engine::Object* o = world.FindObject(path);
    if (!o) throw std::runtime_error("test scene has no object " + path);
    return *o;
}

game::ObjectPoolingManager& CharacterTest::Pool() { return Get<game::ObjectPoolingManager>("Pool"); }
