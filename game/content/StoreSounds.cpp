/*
 * Synthesizes the store's short effects from tones, glides and noise bursts, and registers them
 * with the music loop under their clip names. Each recipe opens a one-channel buffer of fixed
 * length, adds layers at times in seconds and passes it to Finish with a peak. Because the
 * finished mix is scaled to that peak, a layer's amplitude sets its balance against the others,
 * while the peak sets the level of the clip.
 */
#include "game/content/StoreSounds.h"

#include <string>

#include "engine/audio/SoundSynth.h"
#include "engine/audio/Wavetable.h"
#include "game/content/SoundShapes.h"
#include "game/content/StoreMusic.h"

namespace game {

namespace {

using engine::AudioClip;
using engine::SynthBuffer;
using Shapes = SoundShapes;

// Effects peak a little under full scale; the game scales them down further per sound.
constexpr float EffectPeak = 0.9f;

// Built on the first call and kept for the rest of the program, so the pointers in the tones stay
// valid. C++ makes this initialisation happen once even when several threads get here together.
const engine::Wavetable& Bright() {
    static const engine::Wavetable wave({1.0f, 0.35f, 0.12f, 0.05f});
    return wave;
}

const engine::Wavetable& Brass() {
    static const engine::Wavetable wave({1.0f, 0.7f, 0.5f, 0.35f, 0.22f, 0.14f, 0.08f});
    return wave;
}

AudioClip PickUp(const std::string& name) {
    SynthBuffer buffer(0.13, 1, false);
    buffer.Add(Shapes::Glide(0.0, 0.13, 520.0, 1250.0, 0.8f, {0.004, 0.06, 0.03}, &Bright()));
    return Shapes::Finish(std::move(buffer), name, EffectPeak);
}

AudioClip Drop(const std::string& name) {
    SynthBuffer buffer(0.2, 1, false);
    buffer.Add(Shapes::Glide(0.0, 0.2, 170.0, 55.0, 0.9f, {0.003, 0.05, 0.04}));
    // A short noise burst kept below 900 Hz adds the impact to the falling tone, without hiss.
    buffer.Add(Shapes::Noise(0.0, 0.06, 0.5f, {0.001, 0.015, 0.02}, {900.0, 0.0}, 11));
    return Shapes::Finish(std::move(buffer), name, 0.8f);
}

AudioClip CoinSound(const std::string& name) {
    SynthBuffer buffer(0.42, 1, false);
    // A decay of 0 holds the level until the fade. The note ends at 0.09 s, 0.015 s after the next
    // one starts, so the two overlap and leave no gap.
    buffer.Add(Shapes::Tone(0.0, 0.09, Shapes::NoteHz(83), 0.6f, {0.002, 0.0, 0.015}, &Bright()));
    buffer.Add(Shapes::Tone(0.075, 0.345, Shapes::NoteHz(88), 0.7f, {0.002, 0.12, 0.08}, &Bright()));
    return Shapes::Finish(std::move(buffer), name, EffectPeak);
}

AudioClip Till(const std::string& name) {
    SynthBuffer buffer(0.75, 1, false);
    // "Cha": the drawer's mechanical clack, a bright noise burst over a falling click.
    buffer.Add(Shapes::Noise(0.0, 0.07, 0.7f, {0.001, 0.02, 0.02}, {7000.0, 1800.0}, 23));
    buffer.Add(Shapes::Glide(0.0, 0.03, 1900.0, 700.0, 0.4f, {0.001, 0.0, 0.01}));
    // "Ching": a bell chord; the 2.76x partials give the metallic, non-harmonic shine.
    const double start = 0.11;
    // 0.11 + 0.64 = 0.75, so the bell ends exactly with the buffer; change the three together.
    const double length = 0.64;
    for (int note : {84, 88, 91, 96}) {
        buffer.Add(Shapes::Tone(start, length, Shapes::NoteHz(note), 0.3f, {0.002, 0.22, 0.12}));
        // The partial lasts half as long and decays faster than its note, so the metallic edge
        // fades first. Note 84, about 1047 Hz, gets one near 2888 Hz.
        buffer.Add(Shapes::Tone(start, length * 0.5, Shapes::NoteHz(note) * 2.76, 0.1f, {0.002, 0.07, 0.06}));
    }
    buffer.Add(Shapes::Noise(start, 0.2, 0.12f, {0.002, 0.05, 0.05}, {0.0, 6000.0}, 29));
    return Shapes::Finish(std::move(buffer), name, EffectPeak);
}

AudioClip Paper(const std::string& name) {
    SynthBuffer buffer(0.3, 1, false);
    // The pan of 0 is spelled out only to reach the last argument, the crackle, which breaks up
    // the noise into a rustle.
    buffer.Add(Shapes::Noise(0.0, 0.3, 0.8f, {0.02, 0.15, 0.08}, {6500.0, 1200.0}, 37, 0.0f, 0.9f));
    return Shapes::Finish(std::move(buffer), name, 0.7f);
}

AudioClip Fanfare(const std::string& name) {
    SynthBuffer buffer(0.95, 1, false);
    // The notes start 0.09 s apart but last 0.16 s, so each runs 0.07 s into what follows.
    const double step = 0.09;
    const int arpeggio[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i)
        buffer.Add(Shapes::Tone(step * i, 0.16, Shapes::NoteHz(arpeggio[i]), 0.45f, {0.008, 0.2, 0.05}, &Brass()));
    // The held top note over the full chord lands the arpeggio.
    const double land = step * 3;
    // Landing at 0.27 s leaves 0.68 s, which fills the buffer to its end.
    const double hold = 0.95 - land;
    buffer.Add(Shapes::Tone(land, hold, Shapes::NoteHz(84), 0.5f, {0.01, 0.45, 0.2}, &Brass()));
    // The chord notes are at 0.2 each against 0.5 for the top note, so that the top note leads.
    for (int note : arpeggio)
        buffer.Add(Shapes::Tone(land, hold, Shapes::NoteHz(note), 0.2f, {0.015, 0.4, 0.2}, &Brass()));
    return Shapes::Finish(std::move(buffer), name, EffectPeak);
}

AudioClip Footstep(const std::string& name) {
    SynthBuffer buffer(0.08, 1, false);
    buffer.Add(Shapes::Noise(0.0, 0.05, 0.6f, {0.001, 0.012, 0.015}, {1800.0, 150.0}, 41));
    buffer.Add(Shapes::Glide(0.0, 0.08, 140.0, 80.0, 0.5f, {0.002, 0.02, 0.03}));
    // The lowest peak of the effects here, which keeps steps in the background.
    return Shapes::Finish(std::move(buffer), name, 0.6f);
}

}  // namespace

void StoreSounds::Register() {
    using engine::SoundSynth;
    // The names are string_views, which convert to std::string only explicitly, hence the
    // wrapping.
    SoundSynth::Register(std::string(MusicLoopName), &StoreMusic::Render);
    SoundSynth::Register(std::string(PickUpName), &PickUp);
    SoundSynth::Register(std::string(DropName), &Drop);
    SoundSynth::Register(std::string(CoinName), &CoinSound);
    SoundSynth::Register(std::string(RegisterName), &Till);
    SoundSynth::Register(std::string(PaperName), &Paper);
    SoundSynth::Register(std::string(FanfareName), &Fanfare);
    SoundSynth::Register(std::string(FootstepName), &Footstep);
}

}  // namespace game
