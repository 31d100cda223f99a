#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/SoundSynth.h"
#include "engine/audio/SynthWorker.h"
#include "game/content/GameContent.h"
#include "game/content/StoreSounds.h"

// Start-up cost of synthesizing the game's sounds: each recipe alone, all of them in a row,
// and the wait the first frame has for the music when a worker makes the clips.

namespace {

void GenerateAll(benchmark::State& state) {
    for (auto _ : state) {
        auto clips = engine::SoundSynth::GenerateAll();
        benchmark::DoNotOptimize(clips.data());
    }
}

// The worker starts at the engine's start; the first frame asks for the music some time
// later (state.range(0) ms of other start-up work, slept here). What is measured is only
// the wait at that first lookup.
void WorkerMusicWait(benchmark::State& state) {
    const std::string music(game::StoreSounds::MusicLoopName);
    for (auto _ : state) {
        engine::SynthWorker worker(engine::SoundSynth::Recipes());
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
        const auto asked = std::chrono::steady_clock::now();
        auto clip = worker.Take(music);
        benchmark::DoNotOptimize(clip.get());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
    }
}

const bool registered = [] {
    game::GameContent::Register();
    for (const auto& entry : engine::SoundSynth::Recipes())
        benchmark::RegisterBenchmark(entry.Name.c_str(), [entry](benchmark::State& state) {
            for (auto _ : state) {
                engine::AudioClip clip = engine::SoundSynth::Make(entry);
                benchmark::DoNotOptimize(clip.FloatSamples().data());
            }
        })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GenerateAll", GenerateAll)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WorkerMusicWait", WorkerMusicWait)
        ->UseManualTime()
        ->Arg(0)
        ->Arg(20)
        ->Arg(40)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
