/*
 * Arithmetic on straight-alpha colours, each result being a new value. Only Saturated clamps its
 * channels, so Lightened and Mix stay in range just when their amounts do.
 */
#include "Color.hpp"

#include <algorithm>

namespace GenSprites {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

} // namespace

Color Color::Lightened(float amount) const {
    if (amount >= 0.0f) return {r + (1.0f - r) * amount, g + (1.0f - g) * amount, b + (1.0f - b) * amount, a};
    // The amount is negative here: -0.45 gives k = 0.55, which scales each channel towards black.
    float k = 1.0f + amount;
    return {r * k, g * k, b * k, a};
}

Color Color::Saturated(float factor) const {
    float l = Luminance();
    return {Clamp01(l + (r - l) * factor), Clamp01(l + (g - l) * factor), Clamp01(l + (b - l) * factor), a};
}

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace GenSprites
