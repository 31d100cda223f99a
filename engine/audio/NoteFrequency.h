#pragma once
#include <cmath>

namespace engine {

// The frequency of a MIDI note in equal temperament, A4 (note 69) at 440 Hz.
inline double NoteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

}  // namespace engine
