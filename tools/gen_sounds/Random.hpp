#pragma once

#include <cstdint>

namespace GenSounds {

/// A tiny xorshift generator: the same seed gives the same sounds on every machine, which the standard
/// library's distributions do not promise.
class Random {
public:
    explicit Random(std::uint32_t seed);
    /// Uniform in [-1, 1).
    double Signed();
    /// Uniform in [0, 1).
    double Unit();

private:
    std::uint32_t Next();

    std::uint32_t _state;
};

} // namespace GenSounds
