#pragma once

#include "Color.hpp"
#include "GradientStop.hpp"
#include "Vec2.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace GenSprites {

// The colour a shape is filled with, as a function of the position (in the same units as the shape).
class Paint {
public:
    using ColorFn = std::function<Color(Vec2)>;

    Paint(Color solid); // NOLINT(google-explicit-constructor): a colour is the most common paint
    explicit Paint(ColorFn fn);

    Color At(Vec2 p) const { return _solid ? _color : (*_fn)(p); }

    static Paint Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops);
    static Paint Linear(Vec2 from, Vec2 to, Color a, Color b) {
        return Linear(from, to, {{0.0f, a}, {1.0f, b}});
    }
    static Paint Radial(Vec2 center, float radius, std::vector<GradientStop> stops);
    static Paint Radial(Vec2 center, float radius, Color inner, Color outer) {
        return Radial(center, radius, {{0.0f, inner}, {1.0f, outer}});
    }
    // Multiplies the brightness of this paint by fractal noise (amount 0.1 = plus or minus 10 %).
    Paint Grained(float cellSize, float amount, unsigned seed) const;

    static Color Sample(const std::vector<GradientStop>& stops, float t);

private:
    bool _solid = false;
    Color _color;
    std::shared_ptr<const ColorFn> _fn;
};

} // namespace GenSprites
