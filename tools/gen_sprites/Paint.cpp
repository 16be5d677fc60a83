/*
 * Represents a fill as either a solid colour or a function of position. Linear and Radial reduce a
 * point to a value from 0 to 1 and look it up through Sample; Grained wraps an existing paint in
 * noise.
 */
#include "Paint.hpp"

#include "Noise.hpp"

#include <algorithm>
#include <utility>

namespace GenSprites {

Paint::Paint(Color solid) : _solid(true), _color(solid) {}

// Copies of a paint share this one immutable function.
Paint::Paint(ColorFn fn) : _fn(std::make_shared<const ColorFn>(std::move(fn))) {}

// Expects stops in ascending order. Values outside their range take the nearest end colour, and
// two stops at one position make a hard edge.
Color Paint::Sample(const std::vector<GradientStop>& stops, float t) {
    if (stops.empty()) return {};
    if (t <= stops.front().At) return stops.front().Value;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].At) {
            float span = stops[i].At - stops[i - 1].At;
            float k = span > 1e-6f ? (t - stops[i - 1].At) / span : 1.0f;
            return Mix(stops[i - 1].Value, stops[i].Value, k);
        }
    }
    return stops.back().Value;
}

Paint Paint::Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) {
    Vec2 axis = to - from;
    // The floor covers from equal to to, where the first stop fills everything.
    float len2 = std::max(axis.Dot(axis), 1e-9f);
    return Paint(ColorFn([=, stops = std::move(stops)](Vec2 p) {
        return Sample(stops, std::clamp((p - from).Dot(axis) / len2, 0.0f, 1.0f));
    }));
}

Paint Paint::Radial(Vec2 center, float radius, std::vector<GradientStop> stops) {
    float r = std::max(radius, 1e-4f);
    return Paint(ColorFn([=, stops = std::move(stops)](Vec2 p) {
        return Sample(stops, std::clamp((p - center).Length() / r, 0.0f, 1.0f));
    }));
}

Paint Paint::Grained(float cellSize, float amount, unsigned seed) const {
    // The copy lets the new paint outlive this one.
    Paint base = *this;
    float inv = 1.0f / std::max(cellSize, 1e-3f);
    return Paint(ColorFn([=](Vec2 p) {
        Color c = base.At(p);
        // Maps noise to -1 to 1: 0.75 becomes 0.5, and an amount of 0.1 then brightens by 5 %.
        // Alpha is untouched.
        float n = Noise::Fbm(p.x * inv, p.y * inv, 3, seed) * 2.0f - 1.0f;
        float k = 1.0f + n * amount;
        return Color{std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
                     std::clamp(c.b * k, 0.0f, 1.0f), c.a};
    }));
}

} // namespace GenSprites
