/*
 * Plain value arithmetic for the drawing plane: apart from += each operation returns a new vector,
 * so expressions chain without changing their operands.
 */
#pragma once

#include <cmath>

namespace GenSprites {

// A point or direction on the drawing plane; y grows downwards like the pixel rows.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }

    constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Positive when o lies clockwise of this vector on screen, as y grows downwards: (1, 0) with
    // (0, 1) gives 1.
    constexpr float Cross(Vec2 o) const { return x * o.y - y * o.x; }
    float Length() const { return std::sqrt(x * x + y * y); }
    // A length of 1e-6 or less gives the zero vector instead of a division, so the result is not
    // always of unit length.
    Vec2 Normalized() const {
        float l = Length();
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{0.0f, 0.0f};
    }
    constexpr Vec2 Perp() const { return {-y, x}; }
    // Positive angles turn clockwise on screen.
    Vec2 Rotated(float radians) const {
        float c = std::cos(radians);
        float s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    static Vec2 FromAngle(float radians, float length = 1.0f) {
        return {std::cos(radians) * length, std::sin(radians) * length};
    }
};

inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

} // namespace GenSprites
