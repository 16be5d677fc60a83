#pragma once
#include "core/Vec2.hpp"
#include "render/Rect.hpp"
#include <optional>

namespace Engine {

// One textured (or plain) rectangle for DrawContext::DrawSprite, in reference pixels (y up).
struct DrawQuad {
    Vec2 position{};        // where the pivot lands
    Vec2 size{};            // full size of the quad
    Vec2 pivot{0.5f, 0.5f}; // 0..1 within the quad, y up; rotation turns around it
    float rotation = 0.0f;  // degrees, counter-clockwise
    bool flipX = false;     // mirrors around the pivot
    bool flipY = false;
    Color color{};      // multiplies the texture; alpha is the opacity
    float flash = 0.0f; // 0..1: how far the colour is pulled towards flashColor
    Color flashColor{};
    std::optional<Rect> source; // image pixels (top-left origin); the whole image when empty
};

} // namespace Engine
