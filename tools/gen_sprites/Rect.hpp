/*
 * Does the box arithmetic behind shape bounds; each operation returns a new box and leaves its
 * operands as they were.
 */
#pragma once

#include "Vec2.hpp"

#include <algorithm>

namespace GenSprites {

// An axis-aligned box given by its corners; empty when x1 <= x0 or y1 <= y0.
struct Rect {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    static Rect FromCenter(Vec2 c, Vec2 half) {
        return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
    }
    static Rect FromSize(float x, float y, float w, float h) { return {x, y, x + w, y + h}; }

    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    Vec2 Center() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }

    Rect Expanded(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    // Emptiness is not checked: an empty operand's corners still stretch the result.
    Rect United(const Rect& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    // Boxes that do not meet give crossed corners: 0..2 with 5..8 becomes 5..2, which Empty
    // reports.
    Rect Intersected(const Rect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // Starting from an inverted box, the first point sets all four sides.
    Rect Including(Vec2 p) const {
        return {std::min(x0, p.x), std::min(y0, p.y), std::max(x1, p.x), std::max(y1, p.y)};
    }
};

} // namespace GenSprites
