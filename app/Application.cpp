#include "app/Application.h"

#include <atomic>
#include <csignal>
#include <iostream>

#include "engine/base/Log.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveDirectory.h"
#include "engine/time/Clock.h"
#include "engine/time/MainLoop.h"

namespace app {

namespace {

std::atomic<bool> g_interrupted{false};

void OnInterrupt(int) { g_interrupted = true; }

// Ctrl+C and a polite kill end the game through its quit path, never a bare exit.
class InterruptWatch : public engine::Service {
public:
    void OnFrameBegin(engine::World& world) override {
        if (g_interrupted) world.RequestQuit();
    }
};

}  // namespace

Application::Application(AppOptions options) : _options(std::move(options)) {}

Application::~Application() = default;

int Application::Run() {
    engine::Log::ForceOn(_options.Log);
    engine::Log::SetEnabled(_options.Log);

    std::filesystem::path saveDir;
    try {
        saveDir = engine::SaveDirectory::Resolve(_options.SaveDir);
    } catch (const std::exception& e) {
        std::cerr << "mint-condition: " << e.what() << "\n";
        return 1;
    }
    _store = std::make_unique<engine::KeyValueStore>(engine::KeyValueStore::Open(saveDir));

    _world = std::make_unique<engine::World>();
    _world->Rand().Seed(_options.Seed);
    _world->AddService<InterruptWatch>();
    _world->AddService<engine::AssetCache>();
    auto& scenes = _world->AddService<engine::SceneManager>(*_world, _options.AssetDir + "/scenes",
                                                            _options.AssetDir + "/templates");
    scenes.SetWaitForBackgroundLoads(true);

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    std::cout << "Mint Condition " << MC_VERSION << ": the window is not built yet, running the headless loop on the "
              << "boot scene (seed " << _options.Seed << ", saves in " << saveDir.string() << "). Ctrl+C quits."
              << std::endl;
    try {
        scenes.LoadScene("Boot");
    } catch (const engine::SceneError& e) {
        std::cerr << "mint-condition: " << e.what() << "\n";
        return 1;
    }

    engine::VirtualClock clock(_options.Speed);
    engine::MainLoop loop(*_world, clock);
    loop.Run(_options.QuitAfter);

    if (!_store->Flush()) std::cerr << "mint-condition: " << _store->LastNotice() << "\n";
    std::cout << "Stopped after " << _world->Time().FrameCount << " frames (" << _world->Now()
              << " s of game time)." << std::endl;
    return 0;
}

}  // namespace app
