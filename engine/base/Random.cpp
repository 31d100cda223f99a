#include "engine/base/Random.h"

namespace engine {

void Random::Seed(std::uint64_t seed) {
    _seed = seed;
    _engine.seed(seed);
}

float Random::Value() {
    // 24 random bits give every float step of [0, 1] the same chance, independent of the library.
    return static_cast<float>(_engine() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(_engine() % span));
}

}  // namespace engine
