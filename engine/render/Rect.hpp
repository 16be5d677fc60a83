#pragma once
#include "core/Vec2.hpp"
#include <algorithm>
#include <optional>

namespace Engine {

// An axis-aligned rectangle. In reference pixels and world units the y axis points up, so (x, y)
// is the bottom-left corner; in image pixels (sprite source rects) it is the top-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const Rect&) const = default;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges are inclusive on the low side and exclusive on the high side, so two touching
    // rects never both contain a point on their shared edge.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }

    static constexpr Rect FromMinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    // The overlap, or nullopt when the rects do not overlap.
    static std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.x, b.x);
        const float y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.XMax(), b.XMax());
        const float y1 = std::min(a.YMax(), b.YMax());
        if (x1 <= x0 || y1 <= y0) return std::nullopt;
        return Rect{x0, y0, x1 - x0, y1 - y0};
    }
};

} // namespace Engine
