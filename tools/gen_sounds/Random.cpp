/*
 * Draws repeatable numbers from one 32-bit state.
 */
#include "Random.hpp"

namespace GenSounds {

// Xorshift can never leave zero, so seed 0 gets a fixed nonzero state.
Random::Random(std::uint32_t seed) : _state(seed == 0 ? 0x9e3779b9u : seed) {}

std::uint32_t Random::Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
}

// Keeps 24 bits and divides by 2^24.
double Random::Unit() { return (Next() >> 8) / 16777216.0; }

double Random::Signed() { return Unit() * 2.0 - 1.0; }

} // namespace GenSounds
