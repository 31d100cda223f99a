// Time from an empty world to the store's first frame on screen, as a player starts the game:
// the sounds started, a window, the engine's services, the game installed, the first scene
// loaded and one frame stepped and drawn. Needs an X display: run as
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/app/app_bench --benchmark_filter=StartUp
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/EngineSetup.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/SoundSynth.h"
#include "engine/platform/DisplayProbe.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameInstall.h"

namespace {

void StartUpToFirstFrame(benchmark::State& state) {
    if (!engine::DisplayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    app::RegisterAllComponents();
    // Where the time goes, in ms per start: window and services, game and first scene, the
    // frame; how long the first frame waited for a sound the worker was still making; and the
    // slowest frame of the second after.
    double services = 0, scene = 0, frame = 0, soundWait = 0, hitch = 0;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool onMainThread = state.range(0) == 1;
        auto sounds = onMainThread ? std::make_unique<engine::SynthWorker>(std::vector<engine::SoundSynth::Entry>{})
                                   : app::StartMakingSounds();
        auto world = std::make_unique<engine::World>();
        engine::WindowSettings window;
        window.Size = {540, 960};
        window.VSync = false;
        // A player's windowed run: real time, not the fixed step of scripted runs.
        auto platform = std::make_unique<engine::SdlPlatform>(window);
        app::AddEngineServices(*world, std::move(platform), MC_ASSET_DIR, false, false, {}, std::move(sounds));
        // For comparison: every sound made on the main thread before anything else goes on,
        // as the game used to start.
        if (onMainThread) {
            auto& audio = world->GetService<engine::AudioService>();
            for (auto& clip : engine::SoundSynth::GenerateAll()) audio.AddClip(clip);
        }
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
        soundWait += world->GetService<engine::AudioService>().ClipWaitSeconds() * 1000.0;
        // The loading screen's next second: its pictures go up on the first frames that
        // draw them, so the slowest of these frames is the start's hitch.
        double longest = 0;
        for (int i = 0; i < 60; ++i) {
            const auto before = Clock::now();
            world->Step(1.0f / 60);
            longest = std::max(longest, ms(before, Clock::now()));
        }
        hitch += longest;
        world.reset();
    }
    const double starts = static_cast<double>(state.iterations());
    state.counters["services_ms"] = services / starts;
    state.counters["scene_ms"] = scene / starts;
    state.counters["frame_ms"] = frame / starts;
    state.counters["sound_wait_ms"] = soundWait / starts;
    state.counters["next_second_worst_ms"] = hitch / starts;
}
// Argument 0: sounds made on a worker, as the game starts; 1: all made first, on the main thread.
BENCHMARK(StartUpToFirstFrame)->UseManualTime()->Iterations(8)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
