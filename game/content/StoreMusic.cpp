/*
 * Writes a 16-second music loop from note tables. Render walks the bars, picks each bar's chord
 * from a four-chord table and lets the bass, pad, chord and drum helpers add their notes to one
 * shared buffer; the melody is then laid over the whole length in one pass. Note times are counted
 * in seconds from the start of the loop. Scaling comes last because it has to see the complete
 * mix.
 */
#include "game/content/StoreMusic.h"

#include <array>
#include <cstdint>

#include "engine/audio/SynthBuffer.h"
#include "engine/audio/Wavetable.h"
#include "game/content/SoundShapes.h"

namespace game {

namespace {

using engine::SynthBuffer;
using engine::Wavetable;
using Shapes = SoundShapes;

constexpr double Beat = 0.5;  // seconds at 120 beats a minute
constexpr int BeatsPerBar = 4;
constexpr int Bars = 8;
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

// Start and length are in beats from the start of the loop, not in seconds. Inside this struct the
// member Beat hides the constant of the same name.
struct MelodyNote {
    double Beat;
    double Beats;
    int Note;
};

// The entries join without gaps from beat 0 to beat 32, which is Bars * BeatsPerBar: {14, 1.5}
// ends at 15.5, where the next one starts. Keep that when editing, or the tune will pause or
// overlap itself.
constexpr MelodyNote Melody[] = {
    {0, 1, 76},    {1, 1, 79},      {2, 1, 84},    {3, 1, 79},      {4, 1, 71},      {5, 1, 74},      {6, 2, 79},
    {8, 1, 72},    {9, 1, 76},      {10, 1, 81},   {11, 0.5, 79},   {11.5, 0.5, 76}, {12, 1, 77},     {13, 1, 81},
    {14, 1.5, 84}, {15.5, 0.5, 81}, {16, 0.5, 79}, {16.5, 0.5, 76}, {17, 0.5, 79},   {17.5, 0.5, 84}, {18, 2, 88},
    {20, 1, 86},   {21, 1, 83},     {22, 1, 79},   {23, 1, 83},     {24, 1, 84},     {25, 1, 81},     {26, 1, 76},
    {27, 1, 81},   {28, 1, 81},     {29, 1, 79},   {30, 1, 77},     {31, 1, 74},
};

// The tones hold only a pointer to the wave, so it is a function static that outlives the buffer;
// the other waves here follow the same pattern.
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

// Turns a bar and a beat within it into seconds: bar 2, beat 1.5 gives (2 * 4 + 1.5) * 0.5 = 4.75.
double BeatStart(int bar, double beat) { return (bar * BeatsPerBar + beat) * Beat; }

void AddBass(SynthBuffer& buffer, int bar, const Chord& chord) {
    // Semitones above the root: root, fifth, octave, fifth. For root 36 that plays 36, 43, 48, 43.
    const int pattern[] = {0, 7, 12, 7};
    for (int beat = 0; beat < BeatsPerBar; ++beat)
        buffer.Add(Shapes::Tone(BeatStart(bar, beat), Beat * 0.95, Shapes::NoteHz(chord.Root + pattern[beat]), 0.32f,
                                {0.006, 0.35, 0.05}, &BassWave()));
}

// A soft held chord under each bar that rings on into the next one; the last bar's tail is
// what wraps over the loop point.
void AddPad(SynthBuffer& buffer, int bar, const Chord& chord) {
    // A bar lasts 2 s and a pad note 2.8 s, so the last bar's notes start at 14 s and end at 16.8
    // s, 0.8 s past the loop's end.
    const double barLength = BeatsPerBar * Beat;
    for (int note : chord.Triad)
        buffer.Add(Shapes::Tone(bar * barLength, barLength + 0.8, Shapes::NoteHz(note - 12), 0.05f, {0.12, 1.6, 0.6},
                                &PadWave(), 0.1f));
}

void AddChordStabs(SynthBuffer& buffer, int bar, const Chord& chord) {
    for (int beat = 0; beat < BeatsPerBar; ++beat)
        for (int note : chord.Triad)
            buffer.Add(Shapes::Tone(BeatStart(bar, beat + 0.5), 0.22, Shapes::NoteHz(note), 0.08f, {0.004, 0.09, 0.05},
                                    &ChordWave(), -0.3f));
}

// Kick on the strong beats, a noise snare on the others, a closed hat on every off-beat.
void AddDrums(SynthBuffer& buffer, int bar) {
    for (int beat = 0; beat < BeatsPerBar; ++beat) {
        const double start = BeatStart(bar, beat);
        // Gives every noise burst its own seed, so that hits do not repeat the same noise: the
        // beats use 100 to 131, and the hats add 1000 to that.
        const auto seed = static_cast<std::uint32_t>(100 + bar * BeatsPerBar + beat);
        if (beat % 2 == 0)
            buffer.Add(Shapes::Glide(start, 0.16, 110.0, 45.0, 0.35f, {0.002, 0.05, 0.05}));
        else
            buffer.Add(Shapes::Noise(start, 0.12, 0.12f, {0.001, 0.04, 0.04}, {5000.0, 900.0}, seed));
        buffer.Add(
            Shapes::Noise(start + Beat * 0.5, 0.04, 0.05f, {0.001, 0.012, 0.015}, {0.0, 7000.0}, seed + 1000u, 0.35f));
    }
}

// Notes sound for 92% of their written length, which separates repeated pitches: one beat is 0.5 s
// and sounds for 0.46 s.
void AddMelody(SynthBuffer& buffer) {
    for (const MelodyNote& note : Melody)
        buffer.Add(Shapes::Tone(note.Beat * Beat, note.Beats * Beat * 0.92, Shapes::NoteHz(note.Note), 0.22f,
                                {0.01, 0.5, 0.06}, &LeadWave(), 0.2f));
}

}  // namespace

engine::AudioClip StoreMusic::Render(const std::string& name) {
    SynthBuffer buffer(Bars * BeatsPerBar * Beat, 2, true);
    for (int bar = 0; bar < Bars; ++bar) {
        // The modulo repeats the four chords, so bars 4 to 7 use the same ones as bars 0 to 3.
        const Chord& chord = Progression[static_cast<std::size_t>(bar) % Progression.size()];
        AddBass(buffer, bar, chord);
        AddPad(buffer, bar, chord);
        AddChordStabs(buffer, bar, chord);
        AddDrums(buffer, bar);
    }
    AddMelody(buffer);
    return Shapes::Finish(std::move(buffer), name, Peak);
}

}  // namespace game
