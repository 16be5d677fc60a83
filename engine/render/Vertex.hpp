#pragma once
#include "core/Vec2.hpp"

namespace Engine {

// A triangle vertex for DrawContext::DrawTriangles: position in reference pixels (y up),
// colour multiplied with the texture, uv in [0, 1] across the sprite with v = 0 at the image top.
struct Vertex {
    Vec2 position{};
    Color color{};
    Vec2 uv{};
};

} // namespace Engine
