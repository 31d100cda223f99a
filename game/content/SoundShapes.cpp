/*
 * Turns pitches, times and envelopes into the tone and noise descriptions a SynthBuffer takes, and
 * closes a recipe by turning the filled buffer into a clip. Tone and Noise copy their arguments
 * into the engine's structs, Glide builds on Tone, and nothing is kept between calls. A recipe
 * adds its shapes first and calls Finish last, because Finish gives the buffer up.
 */
#include "game/content/SoundShapes.h"

#include <cmath>
#include <utility>

namespace game {

// Equal temperament around note 69 at 440 Hz: twelve notes up doubles the pitch, so 81 gives 880
// Hz and 57 gives 220 Hz. The divisor must stay 12.0, since integer division would put notes 70 to
// 80 on 440 Hz too.
double SoundShapes::NoteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

engine::SynthTone SoundShapes::Tone(double start, double length, double hz, float amplitude, Envelope envelope,
                                    const engine::Wavetable* wave, float pan) {
    return engine::SynthTone{.Start = start,
                             .Length = length,
                             .Frequency = hz,
                             .Amplitude = amplitude,
                             .Attack = envelope.Attack,
                             .Decay = envelope.Decay,
                             .Release = envelope.Release,
                             .Pan = pan,
                             .Wave = wave};
}

engine::SynthTone SoundShapes::Glide(double start, double length, double fromHz, double toHz, float amplitude,
                                     Envelope envelope, const engine::Wavetable* wave) {
    // No pan is passed on, so a glide takes Tone's default of 0.
    engine::SynthTone tone = Tone(start, length, fromHz, amplitude, envelope, wave);
    tone.EndFrequency = toHz;
    return tone;
}

engine::SynthNoise SoundShapes::Noise(double start, double length, float amplitude, Envelope envelope, Band band,
                                      std::uint32_t seed, float pan, float crackle) {
    return engine::SynthNoise{.Start = start,
                              .Length = length,
                              .Amplitude = amplitude,
                              .Attack = envelope.Attack,
                              .Decay = envelope.Decay,
                              .Release = envelope.Release,
                              .LowpassHz = band.LowpassHz,
                              .HighpassHz = band.HighpassHz,
                              .Crackle = crackle,
                              .Pan = pan,
                              .Seed = seed};
}

engine::AudioClip SoundShapes::Finish(engine::SynthBuffer&& buffer, const std::string& name, float peak) {
    // Scaling has to come before ToClip, which is called on an rvalue and may empty the buffer.
    buffer.Normalize(peak);
    return std::move(buffer).ToClip(name);
}

}  // namespace game
