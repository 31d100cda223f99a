// Frame time of the program's own scenes drawn in a window (the engine demo and the store
// in its main menu). Needs an X display: run as
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/app/app_bench
#include <benchmark/benchmark.h>

#include <memory>

#include "TestApp.h"
#include "engine/platform/DisplayProbe.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameInstall.h"

namespace {

void FrameOfScene(benchmark::State& state, const char* scene, double warmUpSeconds) {
    if (!engine::DisplayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    {
        engine::World world;
        engine::WindowSettings window;
        window.Size = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
        window.VSync = false;
        TestApp::Start(world, std::make_unique<engine::SdlPlatform>(window));
        world.GetService<engine::SceneManager>().LoadScene(scene);
        for (int i = 0; i < static_cast<int>(warmUpSeconds * 60); ++i) world.Step(1.0f / 60);
        for (auto _ : state) world.Step(1.0f / 60);
    }
}

void DemoSceneFrame(benchmark::State& state) { FrameOfScene(state, "Demo", 0.5); }
BENCHMARK(DemoSceneFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// Through the loading screen into the store, with the main menu up.
void StoreMenuFrame(benchmark::State& state) { FrameOfScene(state, game::FirstSceneName, 4.0); }
BENCHMARK(StoreMenuFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
