/*
 * Provides the setup steps that tests combine: registering engine components, installing the game,
 * building objects from JSON, and adding sound that is not heard. Screens only returns JSON, which
 * a caller can hand to Build. Build takes the world it is given and installs nothing itself, so
 * the component types named in the JSON have to be registered beforehand.
 */
#include "TestGame.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/SynthWorker.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/UiComponents.h"
#include "game/GameInstall.h"

void TestGame::RegisterEngineComponents() {
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimComponents();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    engine::NavigationService::RegisterComponents();
    engine::AudioSource::Register();
}

void TestGame::Install(engine::World& world, const game::GameOptions& options) {
    RegisterEngineComponents();
    game::InstallGame(world, options);
}

std::vector<engine::Object*> TestGame::Build(engine::World& world, const std::string& fileName,
                                             const nlohmann::json& objects) {
    // The scene manager is looked up when a template is asked for, so the world must hold that
    // service by then.
    engine::SceneBuilder builder(world, fileName, [&world](const std::string& name) {
        return world.GetService<engine::SceneManager>().ReadTemplateFile(name);
    });
    auto built = builder.Build(objects, nullptr);
    // Activation gets the complete batch, after every object in it has been built, and the flush
    // follows so that destruction requested during activation is carried out before returning.
    engine::SceneBuilder::Activate(world, built);
    world.FlushDestroyed();
    return built;
}

nlohmann::json TestGame::Screens(bool upgradeButton) {
    nlohmann::json screens = nlohmann::json::parse(R"([
      {"name": "Game", "components": [{"type": "GameManager", "UIManager": {"ref": "UI"}}]},
      {"name": "UI", "components": [{"type": "UIManager", "InGameGroup": {"ref": "UI/InGame"}}], "children": [
        {"name": "InGame", "components": [{"type": "UIInGameGroup",
            "Joystick": {"ref": "UI/InGame/Joystick"}, "PlayerCanvas": {"ref": "UI/InGame/PlayerCanvas"}}],
         "children": [
          {"name": "Joystick", "components": [{"type": "Joystick", "DeadZone": 0}]},
          {"name": "PlayerCanvas", "components": [{"type": "UIPlayerCanvas", "Txt": {"ref": "UI/InGame/PlayerCanvas/Txt"}}],
           "children": [{"name": "Txt", "components": [{"type": "UiText"}]}]}
        ]}
      ]}
    ])");
    if (upgradeButton) {
        // Index 1 is the "UI" object and its component 0 is the UIManager, so reordering the JSON
        // above would attach the group to the wrong place.
        nlohmann::json& ui = screens[1];
        // The nested braces make a JSON object, {"ref": "UI/AlwaysOn"}, the same form as the
        // references above.
        ui["components"][0]["AlwaysOnGroup"] = {{"ref", "UI/AlwaysOn"}};
        ui["children"].push_back(nlohmann::json::parse(R"(
          {"name": "AlwaysOn", "components": [{"type": "UIAlwaysOnGroup", "BtnUpgrade": {"ref": "UI/AlwaysOn/Upgrade"}}],
           "children": [{"name": "Upgrade", "active": false, "components": [{"type": "UiButton"}]}]})"));
    }
    return screens;
}

engine::SilentBackend& TestGame::AddSilentSound(engine::World& world) {
    auto backend = std::make_unique<engine::SilentBackend>();
    // Taken before ownership moves to the audio service; the reference is valid only as long as
    // that service keeps the backend.
    engine::SilentBackend& silent = *backend;
    auto& audio = world.AddService<engine::AudioService>(std::move(backend));
    audio.AddClipsFrom(
        std::make_unique<engine::SynthWorker>(engine::SoundSynth::Recipes(), engine::SynthWorker::Start::OnDemand));
    return silent;
}
