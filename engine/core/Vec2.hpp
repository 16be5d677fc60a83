/*
 * Provides plain value types for 2D arithmetic and colours. The operators and helpers return new
 * values, and only += and -= change the vector they are called on.
 */
#pragma once
#include <cmath>

namespace Engine {

// 2D vector used for world positions (world units) and UI layout (reference pixels).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares components exactly, with no tolerance, so computed positions that differ by
    // rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    // Scales to length 1, so (3, 4) with length 5 gives (0.6, 0.8). A length of 1e-6 or less gives
    // the zero vector, which avoids dividing by zero.
    Vec2 Normalized() const {
        const float len = Length();
        return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // Does not clamp t: from (0, 0) to (10, 20), 0.25 gives (2.5, 5) and 1.5 goes past b.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

// RGBA colour with components in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Dividing by a float keeps the fraction: 51 becomes 0.2.
    static constexpr Color Rgb255(int r8, int g8, int b8, int a8 = 255) {
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
    }
};

} // namespace Engine
