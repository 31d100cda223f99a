// Frame cost of the store with a crowd (see StoreCrowd), headless and in a window.
//   build/release/bench/frame/frame_bench --benchmark_filter=Headless
//   taskset -c 0-3 xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/frame/frame_bench
// Counters: game_s_per_s (game seconds per wall second at 60 frames a game second),
// busy_ms (CPU time of every thread of the process per frame: the renderer's own threads
// under software GL included) and allocs (heap allocations per frame).
#include <benchmark/benchmark.h>

#include <ctime>

#include "AllocationCounter.h"
#include "StoreSession.h"
#include "engine/platform/DisplayProbe.h"
#include "engine/scene/World.h"
#include "engine/ui/UiService.h"

namespace {

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void RunFrames(benchmark::State& state, bench::StoreSession& session) {
    if (!session.Ready()) {
        state.SkipWithError("the store did not start");
        return;
    }
    const double cpuStart = ProcessSeconds();
    const auto allocStart = support::AllocationCounter::Count();
    for (auto _ : state) session.Frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["busy_ms"] = 1000.0 * (ProcessSeconds() - cpuStart) / frames;
    state.counters["allocs"] = static_cast<double>(support::AllocationCounter::Count() - allocStart) / frames;
    state.counters["game_s_per_s"] = benchmark::Counter(frames / 60.0, benchmark::Counter::kIsRate);
}

// The store in play with `range(0)` walkers and their overhead panels, no window.
void HeadlessStoreFrame(benchmark::State& state) {
    bench::StoreSession session(false, {540, 960}, static_cast<int>(state.range(0)));
    RunFrames(state, session);
}
BENCHMARK(HeadlessStoreFrame)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

// One layout of the whole in-game screen (every group, the joystick, 40 overhead panels).
void InGameScreenLayout(benchmark::State& state) {
    bench::StoreSession session(false, {540, 960}, 40);
    if (!session.Ready()) {
        state.SkipWithError("the store did not start");
        return;
    }
    auto& ui = session.World().GetService<engine::UiService>();
    for (auto _ : state) benchmark::DoNotOptimize(ui.Layout(session.World()).Nodes().size());
    state.counters["widgets"] = static_cast<double>(ui.Layout(session.World()).Nodes().size());
}
BENCHMARK(InGameScreenLayout)->Unit(benchmark::kMicrosecond);

// The store in play drawn in a window of range(0) x range(1) with range(2) walkers,
// range(3) samples of multisampling and shadows on (range(4) = 1) or off.
void WindowedStoreFrame(benchmark::State& state) {
    if (!engine::DisplayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    engine::RenderSettings render;
    render.Samples = static_cast<int>(state.range(3));
    render.Shadows = state.range(4) != 0;
    bench::StoreSession session(true, {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))},
                                static_cast<int>(state.range(2)), render);
    RunFrames(state, session);
}
BENCHMARK(WindowedStoreFrame)
    ->ArgNames({"w", "h", "crowd", "msaa", "shadows"})
    ->Args({540, 960, 40, 4, 1})
    ->Args({540, 960, 40, 4, 0})
    ->Args({540, 960, 40, 0, 0})
    ->Args({540, 960, 40, 0, 1})
    ->Args({540, 960, 40, 2, 1})
    ->Args({1080, 1920, 40, 4, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
