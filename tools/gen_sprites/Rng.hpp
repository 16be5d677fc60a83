#pragma once

#include <cstdint>

namespace GenSprites {

// A small seeded generator for placing stars, embers, stones: never the wall clock.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : _state(seed * 2654435761u + 0x9E3779B9u) {
        _state = _state ? _state : 1u;
    }
    std::uint32_t Next();
    float Uniform() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

private:
    std::uint32_t _state;
};

} // namespace GenSprites
