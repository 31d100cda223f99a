#include "engine/audio/SoundSynth.h"

#include <cmath>
#include <string>

#include "engine/audio/MusicLoopSynth.h"
#include "engine/audio/NoteFrequency.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/audio/Wavetable.h"

namespace engine {

namespace {

// Effects peak a little under full scale; the game scales them down further per sound.
constexpr float EffectPeak = 0.9f;

const Wavetable& Bright() {
    static const Wavetable wave({1.0f, 0.35f, 0.12f, 0.05f});
    return wave;
}

const Wavetable& Brass() {
    static const Wavetable wave({1.0f, 0.7f, 0.5f, 0.35f, 0.22f, 0.14f, 0.08f});
    return wave;
}

AudioClip Finish(SynthBuffer&& buffer, std::string_view name, float peak = EffectPeak) {
    buffer.Normalize(peak);
    return std::move(buffer).ToClip(std::string(name));
}

}  // namespace

AudioClip SoundSynth::PickUp() {
    SynthBuffer buffer(0.13, 1, false);
    buffer.Add(SynthTone{.Start = 0.0,
                         .Length = 0.13,
                         .Frequency = 520.0,
                         .EndFrequency = 1250.0,
                         .Amplitude = 0.8f,
                         .Attack = 0.004,
                         .Decay = 0.06,
                         .Release = 0.03,
                         .Wave = &Bright()});
    return Finish(std::move(buffer), PickUpName);
}

AudioClip SoundSynth::Drop() {
    SynthBuffer buffer(0.2, 1, false);
    buffer.Add(SynthTone{.Start = 0.0,
                         .Length = 0.2,
                         .Frequency = 170.0,
                         .EndFrequency = 55.0,
                         .Amplitude = 0.9f,
                         .Attack = 0.003,
                         .Decay = 0.05,
                         .Release = 0.04});
    buffer.Add(SynthNoise{.Start = 0.0,
                          .Length = 0.06,
                          .Amplitude = 0.5f,
                          .Attack = 0.001,
                          .Decay = 0.015,
                          .Release = 0.02,
                          .LowpassHz = 900.0,
                          .Seed = 11});
    return Finish(std::move(buffer), DropName, 0.8f);
}

AudioClip SoundSynth::Coin() {
    SynthBuffer buffer(0.42, 1, false);
    buffer.Add(SynthTone{.Start = 0.0,
                         .Length = 0.09,
                         .Frequency = NoteHz(83),
                         .Amplitude = 0.6f,
                         .Attack = 0.002,
                         .Release = 0.015,
                         .Wave = &Bright()});
    buffer.Add(SynthTone{.Start = 0.075,
                         .Length = 0.345,
                         .Frequency = NoteHz(88),
                         .Amplitude = 0.7f,
                         .Attack = 0.002,
                         .Decay = 0.12,
                         .Release = 0.08,
                         .Wave = &Bright()});
    return Finish(std::move(buffer), CoinName);
}

AudioClip SoundSynth::Register() {
    SynthBuffer buffer(0.75, 1, false);
    // "Cha": the drawer's mechanical clack, a bright noise burst over a falling click.
    buffer.Add(SynthNoise{.Start = 0.0,
                          .Length = 0.07,
                          .Amplitude = 0.7f,
                          .Attack = 0.001,
                          .Decay = 0.02,
                          .Release = 0.02,
                          .LowpassHz = 7000.0,
                          .HighpassHz = 1800.0,
                          .Seed = 23});
    buffer.Add(SynthTone{.Start = 0.0,
                         .Length = 0.03,
                         .Frequency = 1900.0,
                         .EndFrequency = 700.0,
                         .Amplitude = 0.4f,
                         .Attack = 0.001,
                         .Release = 0.01});
    // "Ching": a bell chord; the 2.76x partials give the metallic, non-harmonic shine.
    const double start = 0.11;
    const double length = 0.64;
    for (int note : {84, 88, 91, 96}) {
        buffer.Add(SynthTone{.Start = start,
                             .Length = length,
                             .Frequency = NoteHz(note),
                             .Amplitude = 0.3f,
                             .Attack = 0.002,
                             .Decay = 0.22,
                             .Release = 0.12});
        buffer.Add(SynthTone{.Start = start,
                             .Length = length * 0.5,
                             .Frequency = NoteHz(note) * 2.76,
                             .Amplitude = 0.1f,
                             .Attack = 0.002,
                             .Decay = 0.07,
                             .Release = 0.06});
    }
    buffer.Add(SynthNoise{.Start = start,
                          .Length = 0.2,
                          .Amplitude = 0.12f,
                          .Attack = 0.002,
                          .Decay = 0.05,
                          .Release = 0.05,
                          .HighpassHz = 6000.0,
                          .Seed = 29});
    return Finish(std::move(buffer), RegisterName);
}

AudioClip SoundSynth::Paper() {
    SynthBuffer buffer(0.3, 1, false);
    buffer.Add(SynthNoise{.Start = 0.0,
                          .Length = 0.3,
                          .Amplitude = 0.8f,
                          .Attack = 0.02,
                          .Decay = 0.15,
                          .Release = 0.08,
                          .LowpassHz = 6500.0,
                          .HighpassHz = 1200.0,
                          .Crackle = 0.9f,
                          .Seed = 37});
    return Finish(std::move(buffer), PaperName, 0.7f);
}

AudioClip SoundSynth::Fanfare() {
    SynthBuffer buffer(0.95, 1, false);
    const double step = 0.09;
    const int arpeggio[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        buffer.Add(SynthTone{.Start = step * i,
                             .Length = 0.16,
                             .Frequency = NoteHz(arpeggio[i]),
                             .Amplitude = 0.45f,
                             .Attack = 0.008,
                             .Decay = 0.2,
                             .Release = 0.05,
                             .Wave = &Brass()});
    }
    // The held top note over the full chord lands the arpeggio.
    const double land = step * 3;
    const double hold = 0.95 - land;
    buffer.Add(SynthTone{.Start = land,
                         .Length = hold,
                         .Frequency = NoteHz(84),
                         .Amplitude = 0.5f,
                         .Attack = 0.01,
                         .Decay = 0.45,
                         .Release = 0.2,
                         .Wave = &Brass()});
    for (int note : arpeggio) {
        buffer.Add(SynthTone{.Start = land,
                             .Length = hold,
                             .Frequency = NoteHz(note),
                             .Amplitude = 0.2f,
                             .Attack = 0.015,
                             .Decay = 0.4,
                             .Release = 0.2,
                             .Wave = &Brass()});
    }
    return Finish(std::move(buffer), FanfareName);
}

AudioClip SoundSynth::Footstep() {
    SynthBuffer buffer(0.08, 1, false);
    buffer.Add(SynthNoise{.Start = 0.0,
                          .Length = 0.05,
                          .Amplitude = 0.6f,
                          .Attack = 0.001,
                          .Decay = 0.012,
                          .Release = 0.015,
                          .LowpassHz = 1800.0,
                          .HighpassHz = 150.0,
                          .Seed = 41});
    buffer.Add(SynthTone{.Start = 0.0,
                         .Length = 0.08,
                         .Frequency = 140.0,
                         .EndFrequency = 80.0,
                         .Amplitude = 0.5f,
                         .Attack = 0.002,
                         .Decay = 0.02,
                         .Release = 0.03});
    return Finish(std::move(buffer), FootstepName, 0.6f);
}

AudioClip SoundSynth::MusicLoop() { return MusicLoopSynth::Render(std::string(MusicLoopName)); }

std::vector<std::shared_ptr<const AudioClip>> SoundSynth::GenerateAll() {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (auto* generate : {&PickUp, &Drop, &Coin, &Register, &Paper, &Fanfare, &Footstep, &MusicLoop}) {
        clips.push_back(std::make_shared<const AudioClip>(generate()));
    }
    return clips;
}

}  // namespace engine
