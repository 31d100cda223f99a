/*
 * Samples one cycle of summed sines into a table once, then answers phase lookups by blending two
 * neighbouring entries. The constructor fills the table, scales it to a peak of 1 and closes the
 * cycle; At relies on that closing entry.
 */
#include "engine/audio/Wavetable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {

constexpr int TableSize = 4096;

}  // namespace

Wavetable::Wavetable(const std::vector<float>& harmonics) : _table(TableSize + 1, 0.0f) {
    for (int i = 0; i < TableSize; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / TableSize;
        double value = 0.0;
        for (std::size_t k = 0; k < harmonics.size(); ++k) {
            // Index 0 is the fundamental, so {1, 0, 0.5} adds the third harmonic at half strength.
            value += harmonics[k] * std::sin(angle * static_cast<double>(k + 1));
        }
        _table[static_cast<std::size_t>(i)] = static_cast<float>(value);
    }
    float peak = 0.0f;
    for (float value : _table) {
        peak = std::max(peak, std::abs(value));
    }
    if (peak <= 0.0f) {
        throw std::invalid_argument("wavetable: every harmonic amplitude is zero");
    }
    for (float& value : _table) {
        value /= peak;
    }
    // Repeats the first entry so that At can read index + 1 from entry 4095 without wrapping.
    _table[TableSize] = _table[0];
}

float Wavetable::At(double phase) const {
    // Callers usually keep the phase in 0..1 already; floor is a library call, so skip it then.
    if (phase < 0.0 || phase >= 1.0) {
        phase -= std::floor(phase);
    }
    // A phase of 0.25 reads entry 1024 exactly; phases between entries blend by the fraction.
    const double position = phase * TableSize;
    const auto index = static_cast<std::size_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    return _table[index] + (_table[index + 1] - _table[index]) * fraction;
}

const Wavetable& Wavetable::Sine() {
    static const Wavetable sine({1.0f});
    return sine;
}

}  // namespace engine
