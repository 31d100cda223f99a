#pragma once

#include <vector>

namespace engine {

// One cycle of a periodic waveform built from harmonic amplitudes, read with linear
// interpolation. Reading a table is far cheaper than summing sines per sample, which keeps
// start-up synthesis of the whole sound set fast.
class Wavetable {
public:
    // harmonics[k] is the amplitude of harmonic k + 1. The cycle is scaled to a peak of 1.
    explicit Wavetable(const std::vector<float>& harmonics);

    // phase in cycles; only its fractional part matters.
    float At(double phase) const;

    static const Wavetable& Sine();

private:
    std::vector<float> _table;
};

}  // namespace engine
