// Frame time of the whole store, bought and staffed, with its customers, drawn in a
// window. Needs an X display: run as
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/level/level_bench
#include <benchmark/benchmark.h>

#include <memory>

#include "BoughtStore.h"
#include "LevelWorld.h"
#include "engine/platform/DisplayProbe.h"
#include "engine/platform/SdlPlatform.h"

namespace {

// Every key of a store bought to the last patch, read once from the scene.
const std::map<std::string, int>& WholeStore() {
    static const std::map<std::string, int> keys = [] {
        LevelWorld fresh;
        fresh.ReachMainMenu();
        return BoughtStore::Keys(fresh.Dump());
    }();
    return keys;
}

void WholeStoreFrame(benchmark::State& state) {
    if (!engine::DisplayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    const auto& keys = WholeStore();
    engine::WindowSettings window;
    window.Size = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    window.VSync = false;
    LevelWorld level(keys, std::make_unique<engine::SdlPlatform>(window));
    if (!level.ReachMainMenu()) {
        state.SkipWithError("the store did not load");
        return;
    }
    level.TapStart();
    // Long enough for customers to be in the store and the staff at work.
    level.Run(12.0);
    for (auto _ : state) level.Steps(1);
}
BENCHMARK(WholeStoreFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
