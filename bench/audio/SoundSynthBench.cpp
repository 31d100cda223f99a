#include <benchmark/benchmark.h>

#include "engine/audio/SoundSynth.h"

// Start-up cost of synthesizing the game's sounds, one clip at a time and all together.

namespace {

template <engine::AudioClip (*Generate)()>
void BM_Clip(benchmark::State& state) {
    for (auto _ : state) {
        engine::AudioClip clip = Generate();
        benchmark::DoNotOptimize(clip.FloatSamples().data());
    }
}

void BM_GenerateAll(benchmark::State& state) {
    for (auto _ : state) {
        auto clips = engine::SoundSynth::GenerateAll();
        benchmark::DoNotOptimize(clips.data());
    }
}

}  // namespace

BENCHMARK(BM_Clip<&engine::SoundSynth::PickUp>)->Name("PickUp")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<&engine::SoundSynth::Drop>)->Name("Drop")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<&engine::SoundSynth::Coin>)->Name("Coin")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<&engine::SoundSynth::Register>)->Name("Register")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<&engine::SoundSynth::Paper>)->Name("Paper")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<&engine::SoundSynth::Fanfare>)->Name("Fanfare")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<&engine::SoundSynth::Footstep>)->Name("Footstep")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<&engine::SoundSynth::MusicLoop>)->Name("MusicLoop")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateAll)->Name("GenerateAll")->Unit(benchmark::kMillisecond);
