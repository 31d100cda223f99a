/*
 * Joins the engine and the game into one world. Application::Run starts the sounds first, then
 * registers the component types, and adds the services once the world exists. The platform and the
 * sound worker are handed on to services, while EngineServices gives the caller plain pointers
 * that own nothing.
 */
#include "app/EngineSetup.h"

#include "app/NoticeBanner.h"
#include "app/demo/DemoWalker.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioBackendFactory.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/SynthWorker.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/platform/PlatformService.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderService.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiService.h"
#include "game/GameComponents.h"
#include "game/content/GameContent.h"

namespace app {

// Application::Run calls this before it creates the world. A new component type needs its own call
// here before scene files can name it.
void RegisterAllComponents() {
    engine::RegisterPhysicsComponents();
    engine::NavigationService::RegisterComponents();
    engine::RegisterAnimComponents();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    engine::AudioSource::Register();
    game::RegisterGameComponents();
    DemoWalker::Register();
    NoticeBanner::Register();
}

std::unique_ptr<engine::SynthWorker> StartMakingSounds() {
    // The recipes passed to the worker below include the game's sounds only once they are
    // registered.
    game::GameContent::Register();
    return std::make_unique<engine::SynthWorker>(engine::SoundSynth::Recipes());
}

EngineServices AddEngineServices(engine::World& world, std::unique_ptr<engine::Platform> platform,
                                 const std::string& assetDir, bool headless, bool fixedStep,
                                 engine::RenderSettings render, std::unique_ptr<engine::SynthWorker> sounds) {
    if (!sounds) sounds = StartMakingSounds();
    EngineServices out;
    // Taken before the move on the next line, which leaves `platform` null; the window tests below
    // go through this pointer.
    out.Platform = platform.get();
    world.AddService<engine::PlatformService>(std::move(platform));
    auto& ui = world.AddService<engine::UiService>(std::make_unique<engine::PictureLibrary>(assetDir + "/pictures"),
                                                   std::make_unique<engine::TextRenderer>());
    out.Ui = &ui;
    // The draw list follows the same condition as the RenderService below, so it is enabled only
    // when there is something to draw it.
    ui.SetDrawListEnabled(out.Platform->HasWindow());
    world.AddService<engine::PhysicsService>();
    world.AddService<engine::NavigationService>(world);
    world.AddService<engine::TweenService>();
    auto& audio = world.AddService<engine::AudioService>(engine::AudioBackendFactory::Open(headless));
    audio.AddClipsFrom(std::move(sounds));
    world.AddService<engine::AssetCache>();
    auto& scenes = world.AddService<engine::SceneManager>(world, assetDir + "/scenes", assetDir + "/templates");
    scenes.SetWaitForBackgroundLoads(fixedStep);
    // Without a window out.Render stays null, and callers must test it, as Application::Run does
    // before adding the FPS overlay.
    if (out.Platform->HasWindow()) out.Render = &world.AddService<engine::RenderService>(*out.Platform, render);
    return out;
}

}  // namespace app
