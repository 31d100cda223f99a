#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one random source of a world. Seeded once; every draw of the game and the
// engine goes through it, so that a seed and an input script replay the same game.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t SeedValue() const { return _seed; }

    // Uniform in [min, max] for floats.
    float Range(float min, float max);
    // Uniform in [min, maxExclusive) for integers; returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform in [0, 1].
    float Value();

private:
    std::uint64_t _seed = 1;
    std::mt19937_64 _engine;
};

}  // namespace engine
