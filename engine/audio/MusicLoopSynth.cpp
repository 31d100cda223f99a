/*
 * Builds a music loop by adding tones and noise bursts to one SynthBuffer. Render goes through the
 * bars, picks each bar's chord and lets the bass, pad, stab and drum functions add their parts;
 * the melody is added in one pass because its times count from the start of the loop. Each part
 * converts bars and beats to seconds with the same constants, which keeps them aligned. The
 * finished mix is normalized once and turned into a clip.
 */
#include "engine/audio/MusicLoopSynth.h"

#include <array>
#include <cmath>

#include "engine/audio/NoteFrequency.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/audio/Wavetable.h"

namespace engine {

namespace {

constexpr double Beat = 0.5;  // seconds at 120 beats a minute
constexpr int BeatsPerBar = 4;
constexpr int Bars = 8;
// Normalize gets this level for the whole mix, so the amplitudes below matter mainly relative to
// each other.
constexpr float Peak = 0.8f;

struct Chord {
    int Root;                  // bass root, octave 2
    std::array<int, 3> Triad;  // voiced close around middle C for smooth changes
};

// C, G, Am, F twice.
constexpr std::array<Chord, 4> Progression = {{
    {36, {60, 64, 67}},
    {43, {59, 62, 67}},
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
}};

// Beat is the start counted from the beginning of the loop, not of the bar, and Beats is the
// length. Both are in beats; Note is a MIDI number.
struct MelodyNote {
    double Beat;
    double Beats;
    int Note;
};

// The last note starts at beat 31 and lasts one beat, ending at 32, which is Bars * BeatsPerBar.
// Changing either constant means changing this table too.
constexpr MelodyNote Melody[] = {
    {0, 1, 76},    {1, 1, 79},      {2, 1, 84},    {3, 1, 79},      {4, 1, 71},      {5, 1, 74},      {6, 2, 79},
    {8, 1, 72},    {9, 1, 76},      {10, 1, 81},   {11, 0.5, 79},   {11.5, 0.5, 76}, {12, 1, 77},     {13, 1, 81},
    {14, 1.5, 84}, {15.5, 0.5, 81}, {16, 0.5, 79}, {16.5, 0.5, 76}, {17, 0.5, 79},   {17.5, 0.5, 84}, {18, 2, 88},
    {20, 1, 86},   {21, 1, 83},     {22, 1, 79},   {23, 1, 83},     {24, 1, 84},     {25, 1, 81},     {26, 1, 76},
    {27, 1, 81},   {28, 1, 81},     {29, 1, 79},   {30, 1, 77},     {31, 1, 74},
};

// Tones hold a pointer to their wave, so each table is a static: built on first use and valid for
// the rest of the program.
const Wavetable& BassWave() {
    static const Wavetable wave({1.0f, 0.45f, 0.2f, 0.1f});
    return wave;
}

const Wavetable& ChordWave() {
    static const Wavetable wave({1.0f, 0.3f, 0.15f, 0.05f});
    return wave;
}

const Wavetable& PadWave() {
    static const Wavetable wave({1.0f, 0.1f, 0.04f});
    return wave;
}

const Wavetable& LeadWave() {
    static const Wavetable wave({1.0f, 0.15f, 0.3f, 0.05f, 0.1f});
    return wave;
}

void AddBass(SynthBuffer& buffer, int bar, const Chord& chord) {
    // Semitones above the root: root, fifth, octave, fifth. For the C chord that is notes 36, 43,
    // 48, 43.
    const int pattern[] = {0, 7, 12, 7};
    for (int beat = 0; beat < BeatsPerBar; ++beat) {
        // Beat 3 of bar 2 starts at (2 * 4 + 3) * 0.5 = 5.5 seconds.
        const double start = (bar * BeatsPerBar + beat) * Beat;
        buffer.Add(SynthTone{.Start = start,
                             .Length = Beat * 0.95,
                             .Frequency = NoteHz(chord.Root + pattern[beat]),
                             .Amplitude = 0.32f,
                             .Attack = 0.006,
                             .Decay = 0.35,
                             .Release = 0.05,
                             .Wave = &BassWave()});
    }
}

// A soft held chord under each bar that rings on into the next one; the last bar's tail is
// what wraps over the loop point.
void AddPad(SynthBuffer& buffer, int bar, const Chord& chord) {
    // A bar lasts 2 seconds and the tone 2.8, so it overlaps the next bar by 0.8. In bar 7 it
    // starts at 14 seconds and runs to 16.8, past the loop's 16. The notes sit an octave below the
    // stabs.
    const double barLength = BeatsPerBar * Beat;
    for (int note : chord.Triad) {
        buffer.Add(SynthTone{.Start = bar * barLength,
                             .Length = barLength + 0.8,
                             .Frequency = NoteHz(note - 12),
                             .Amplitude = 0.05f,
                             .Attack = 0.12,
                             .Decay = 1.6,
                             .Release = 0.6,
                             .Pan = 0.1f,
                             .Wave = &PadWave()});
    }
}

void AddChordStabs(SynthBuffer& buffer, int bar, const Chord& chord) {
    for (int beat = 0; beat < BeatsPerBar; ++beat) {
        // The extra half beat puts the stabs between the bass notes: the first of bar 1 falls at
        // 4.5 * 0.5 = 2.25 seconds.
        const double start = (bar * BeatsPerBar + beat + 0.5) * Beat;
        for (int note : chord.Triad) {
            buffer.Add(SynthTone{.Start = start,
                                 .Length = 0.22,
                                 .Frequency = NoteHz(note),
                                 .Amplitude = 0.08f,
                                 .Attack = 0.004,
                                 .Decay = 0.09,
                                 .Release = 0.05,
                                 .Pan = -0.3f,
                                 .Wave = &ChordWave()});
        }
    }
}

void AddDrums(SynthBuffer& buffer, int bar) {
    for (int beat = 0; beat < BeatsPerBar; ++beat) {
        const double start = (bar * BeatsPerBar + beat) * Beat;
        // The seed depends only on the position in the loop, so each beat has its own and it is
        // the same on every render. Beats use 100 to 131, and the offset of 1000 below keeps the
        // off-beat bursts at 1100 to 1131, clear of them.
        const auto seed = static_cast<std::uint32_t>(100 + bar * BeatsPerBar + beat);
        // Beats 0 and 2 get a tone falling from 110 to 45 Hz, the kick; beats 1 and 3 get a noise
        // burst limited to a middle band, the snare.
        if (beat % 2 == 0) {
            buffer.Add(SynthTone{.Start = start,
                                 .Length = 0.16,
                                 .Frequency = 110.0,
                                 .EndFrequency = 45.0,
                                 .Amplitude = 0.35f,
                                 .Attack = 0.002,
                                 .Decay = 0.05,
                                 .Release = 0.05});
        } else {
            buffer.Add(SynthNoise{.Start = start,
                                  .Length = 0.12,
                                  .Amplitude = 0.12f,
                                  .Attack = 0.001,
                                  .Decay = 0.04,
                                  .Release = 0.04,
                                  .LowpassHz = 5000.0,
                                  .HighpassHz = 900.0,
                                  .Seed = seed});
        }
        // Added for every beat, a quarter of a second after it, whichever drum the beat itself
        // had.
        buffer.Add(SynthNoise{.Start = start + Beat * 0.5,
                              .Length = 0.04,
                              .Amplitude = 0.05f,
                              .Attack = 0.001,
                              .Decay = 0.012,
                              .Release = 0.015,
                              .HighpassHz = 7000.0,
                              .Pan = 0.35f,
                              .Seed = seed + 1000u});
    }
}

void AddMelody(SynthBuffer& buffer) {
    for (const MelodyNote& note : Melody) {
        buffer.Add(SynthTone{.Start = note.Beat * Beat,
                             .Length = note.Beats * Beat * 0.92,
                             .Frequency = NoteHz(note.Note),
                             .Amplitude = 0.22f,
                             .Attack = 0.01,
                             .Decay = 0.5,
                             .Release = 0.06,
                             .Pan = 0.2f,
                             .Wave = &LeadWave()});
    }
}

}  // namespace

AudioClip MusicLoopSynth::Render(std::string name) {
    // 8 * 4 * 0.5 gives 16 seconds.
    SynthBuffer buffer(Bars * BeatsPerBar * Beat, 2, true);
    for (int bar = 0; bar < Bars; ++bar) {
        // The four chords repeat, so bar 5 takes entry 1, the G chord.
        const Chord& chord = Progression[static_cast<std::size_t>(bar) % Progression.size()];
        AddBass(buffer, bar, chord);
        AddPad(buffer, bar, chord);
        AddChordStabs(buffer, bar, chord);
        AddDrums(buffer, bar);
    }
    AddMelody(buffer);
    // Has to follow the last layer, since the peak is that of the summed mix.
    buffer.Normalize(Peak);
    return std::move(buffer).ToClip(std::move(name));
}

}  // namespace engine
