// Frame time of the whole store, bought and staffed, with its customers, drawn in a
// window. Needs an X display; the figures that matter are on four cores of software GL:
//   LP_NUM_THREADS=4 taskset -c 2-5 xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/level/level_bench
// Time is wall time per frame (the renderer's own threads do most of the work). Counters:
// busy_ms (CPU time of every thread of the process per frame), shadow_redraws (the share
// of frames that drew the still shadow casters again), and the draws, vertices and widget
// quads of the last frame, with the vertices split by what they belong to (v_ the scene,
// s_ a full shadow-map redraw; see VertexCensus). MC_BENCH_SCREENSHOT=file.png keeps the
// last frame of each case.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BoughtStore.h"
#include "LevelWorld.h"
#include "VertexCensus.h"
#include "engine/platform/DisplayProbe.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderService.h"
#include "engine/scene/World.h"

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

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// range(0) x range(1) pixels; range(2) < 0: the game's own anti-aliasing and shadows,
// else range(2) samples of multisampling, shadows on (range(3) = 1) or off and, without
// multisampling, the edge-smoothing pass on (range(4) = 1) or off and the shadow cache on
// (range(5) = 1) or off. Round shapes at the detail their size needs (range(6) = 1) or all
// at full detail. The smoothed frame goes straight into the window (range(7) = 1) or through
// an off-screen copy.
void WholeStoreFrame(benchmark::State& state) {
    if (!engine::DisplayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    const auto& keys = WholeStore();
    engine::WindowSettings window;
    window.Size = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    window.VSync = false;
    engine::RenderSettings render;
    if (state.range(2) >= 0) {
        render.Samples = static_cast<int>(state.range(2));
        render.Shadows = state.range(3) != 0;
        render.EdgeSmoothing = state.range(4) != 0;
        render.CacheShadows = state.range(5) != 0;
    }
    render.DetailBySize = state.range(6) != 0;
    render.DrawToWindow = state.range(7) != 0;
    // The benchmark library calls a case several times while it settles on an iteration
    // count; the store is loaded and played in once per case, not once per call.
    static std::unique_ptr<LevelWorld> kept;
    static std::vector<std::int64_t> keptArgs;
    const std::vector<std::int64_t> args{state.range(0), state.range(1), state.range(2), state.range(3),
                                         state.range(4), state.range(5), state.range(6), state.range(7)};
    if (!kept || keptArgs != args) {
        kept.reset();
        kept = std::make_unique<LevelWorld>(keys, std::make_unique<engine::SdlPlatform>(window), render);
        keptArgs = args;
        if (!kept->ReachMainMenu()) {
            kept.reset();
            state.SkipWithError("the store did not load");
            return;
        }
        if (!kept->TapStart()) {
            kept.reset();
            state.SkipWithError("the start button did not start the game");
            return;
        }
        // Long enough for customers to be in the store and the staff at work.
        kept->Run(12.0);
    }
    LevelWorld& level = *kept;
    auto* renderer = level.World().FindService<engine::RenderService>();
    int redraws = 0;
    const double cpuStart = ProcessSeconds();
    for (auto _ : state) {
        level.Steps(1);
        if (renderer) redraws += renderer->Stats().ShadowRedraws;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["busy_ms"] = 1000.0 * (ProcessSeconds() - cpuStart) / frames;
    state.counters["shadow_redraws"] = redraws / frames;
    if (renderer) {
        state.counters["draws"] = renderer->Stats().DrawCalls;
        state.counters["vertices"] = static_cast<double>(renderer->Stats().Vertices);
        state.counters["ui_quads"] = renderer->Stats().UiQuads;
        state.counters["shadow_casters"] = renderer->Stats().ShadowCasters;
        VertexCensus census;
        census.Count(level.World(), static_cast<int>(state.range(1)), state.range(6) != 0);
        for (int k = 0; k < VertexCensus::KindCount; ++k) {
            const auto kind = static_cast<VertexCensus::Kind>(k);
            state.counters[std::string("v_") + VertexCensus::Name(kind)] =
                static_cast<double>(census.Main.Kinds[k].Vertices);
            state.counters[std::string("s_") + VertexCensus::Name(kind)] =
                static_cast<double>(census.Shadow.Kinds[k].Vertices);
        }
        if (const char* shot = std::getenv("MC_BENCH_SCREENSHOT"))
            renderer->SaveScreenshot(std::string(shot) + "-" + std::to_string(state.range(0)) + "x" +
                                     std::to_string(state.range(1)) + ".png");
    }
}
BENCHMARK(WholeStoreFrame)
    ->ArgNames({"w", "h", "msaa", "shadows", "smooth", "cache", "detail", "window"})
    ->Args({540, 960, -1, 1, 1, 1, 1, 1})
    ->Args({1080, 1920, -1, 1, 1, 1, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same at 540x960 with anti-aliasing and shadows chosen, to weigh what each costs.
BENCHMARK(WholeStoreFrame)
    ->Name("WholeStoreFrameVariants")
    ->ArgNames({"w", "h", "msaa", "shadows", "smooth", "cache", "detail", "window"})
    ->Args({540, 960, 4, 1, 0, 0, 1, 1})  // as the store was drawn before the cache and the smoothing
    ->Args({540, 960, 4, 1, 0, 1, 1, 1})
    ->Args({540, 960, 2, 1, 0, 1, 1, 1})  // software GL makes 4 samples of 2: the same as the case above
    ->Args({540, 960, 0, 1, 1, 0, 1, 1})
    ->Args({540, 960, 0, 1, 1, 1, 1, 1})
    ->Args({540, 960, 0, 1, 0, 1, 1, 1})
    ->Args({540, 960, 0, 0, 0, 1, 1, 1})
    ->Args({540, 960, -1, 1, 1, 1, 0, 1})  // every round shape at full detail
    ->Args({540, 960, -1, 1, 1, 1, 1, 0})  // the smoothed frame through an off-screen copy
    ->Args({1080, 1920, -1, 1, 1, 1, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
