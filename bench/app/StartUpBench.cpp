// Time from an empty world to the store's first frame on screen, as a player starts the game:
// a window, the engine's services, the game installed, the first scene loaded and one frame
// stepped and drawn. Needs an X display: run as
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/app/app_bench --benchmark_filter=StartUp
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/EngineSetup.h"
#include "engine/platform/DisplayProbe.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameInstall.h"
#include "game/economy/Prefs.h"

namespace {

void StartUpToFirstFrame(benchmark::State& state) {
    if (!engine::DisplayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    auto store = std::make_unique<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
    game::Prefs::AttachStore(store.get());
    app::RegisterAllComponents();
    // Where the time goes, in ms per start: window and services, game and first scene, the frame.
    double services = 0, scene = 0, frame = 0;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    for (auto _ : state) {
        const auto start = Clock::now();
        auto world = std::make_unique<engine::World>();
        engine::WindowSettings window;
        window.Size = {540, 960};
        window.VSync = false;
        // A player's windowed run: real time, not the fixed step of scripted runs.
        app::AddEngineServices(*world, std::make_unique<engine::SdlPlatform>(window), MC_ASSET_DIR, false, false);
        const auto served = Clock::now();
        game::InstallGame(*world, game::GameOptions{});
        world->GetService<engine::SceneManager>().LoadScene(game::FirstSceneName);
        const auto loaded = Clock::now();
        world->Step(1.0f / 60);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        services += ms(start, served);
        scene += ms(served, loaded);
        frame += ms(loaded, end);
        world.reset();
    }
    const double starts = static_cast<double>(state.iterations());
    state.counters["services_ms"] = services / starts;
    state.counters["scene_ms"] = scene / starts;
    state.counters["frame_ms"] = frame / starts;
    game::Prefs::AttachStore(nullptr);
}
BENCHMARK(StartUpToFirstFrame)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace
