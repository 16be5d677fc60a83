#pragma once

#include <cstdint>

namespace GenSprites {

// Deterministic hashing noise: the same inputs give the same texture on every machine and run.
class Noise {
public:
    static std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed);
    // A pseudo-random value in [0, 1) for an integer lattice point.
    static float Random(std::int32_t x, std::int32_t y, std::uint32_t seed);
    // Smooth value noise in [0, 1] with features one unit apart.
    static float Value(float x, float y, std::uint32_t seed);
    // Several octaves of value noise, normalised to [0, 1].
    static float Fbm(float x, float y, int octaves, std::uint32_t seed);
};

} // namespace GenSprites
