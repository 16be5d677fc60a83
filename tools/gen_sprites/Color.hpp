#pragma once

#include <cstdint>

namespace GenSprites {

// A colour with straight (not premultiplied) alpha, components in [0, 1], sRGB-encoded.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // 0xRRGGBB with a separate alpha, the way colours are written in the palette.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                alpha};
    }

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color Faded(float factor) const { return {r, g, b, a * factor}; }
    // Towards white (amount > 0) or black (amount < 0), keeping alpha.
    Color Lightened(float amount) const;
    Color Darkened(float amount) const { return Lightened(-amount); }
    // Moves the hue-less part: 0 gives grey of the same luminance, 1 the colour itself, above 1 more vivid.
    Color Saturated(float factor) const;
    float Luminance() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

Color Mix(const Color& a, const Color& b, float t);

} // namespace GenSprites
