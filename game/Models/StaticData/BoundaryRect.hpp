#pragma once
#include "core/Vec2.hpp"
#include <algorithm>

namespace Brimhold {

// An axis-aligned rectangle from its lower-left corner and size, as config assets store it.
struct BoundaryRect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    float XMin() const { return std::min(X, X + Width); }
    float XMax() const { return std::max(X, X + Width); }
    float YMin() const { return std::min(Y, Y + Height); }
    float YMax() const { return std::max(Y, Y + Height); }

    Engine::Vec2 Clamp(Engine::Vec2 point) const {
        return {std::clamp(point.x, XMin(), XMax()), std::clamp(point.y, YMin(), YMax())};
    }

    bool operator==(const BoundaryRect&) const = default;
};

} // namespace Brimhold
