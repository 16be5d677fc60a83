/*
 * Produces repeatable noise in layers: Hash scrambles a lattice point and seed, Random turns that
 * into a float, Value blends four lattice corners, and Fbm sums octaves of Value. No state is
 * kept, so results depend on the arguments alone.
 */
#include "Noise.hpp"

#include <cmath>

namespace GenSprites {

// Relies on unsigned wrap-around, which also makes negative coordinates valid. Changing a constant
// alters everything drawn from this noise.
std::uint32_t Noise::Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x27d4eb2du;
    h ^= static_cast<std::uint32_t>(x) * 0x85ebca6bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xc2b2ae35u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float Noise::Random(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    // Keeps 24 bits, which a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(Hash(x, y, seed) >> 8) / 16777216.0f;
}

float Noise::Value(float x, float y, std::uint32_t seed) {
    // Floor, not truncation: -0.3 belongs to cell -1 with a fraction of 0.7.
    float fx = std::floor(x);
    float fy = std::floor(y);
    auto ix = static_cast<std::int32_t>(fx);
    auto iy = static_cast<std::int32_t>(fy);
    float tx = x - fx;
    float ty = y - fy;
    // Flattens the slope at cell borders to hide creases; 0.25 becomes 0.15625.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    float a = Random(ix, iy, seed);
    float b = Random(ix + 1, iy, seed);
    float c = Random(ix, iy + 1, seed);
    float d = Random(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Noise::Fbm(float x, float y, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += Value(x, y, seed + static_cast<std::uint32_t>(i) * 101u) * amplitude;
        total += amplitude;
        // Three octaves weigh 1, 0.5 and 0.25, so the sum is divided by 1.75.
        amplitude *= 0.5f;
        x = x * 2.03f + 17.1f;
        y = y * 2.03f + 5.7f;
    }
    return total > 0.0f ? sum / total : 0.0f;
}

} // namespace GenSprites
