#pragma once
#include "core/Vec2.hpp"
#include "render/Rect.hpp"

namespace Engine {

// Maps a canvas's own units to reference pixels: identity for screen-space canvases, a scale
// and offset (through the camera) for world-space ones.
struct CanvasSpace {
    float scale = 1.0f;
    Vec2 offset{};

    Vec2 ToReference(Vec2 p) const { return offset + p * scale; }
    Rect ToReference(const Rect& r) const {
        return {offset.x + r.x * scale, offset.y + r.y * scale, r.width * scale, r.height * scale};
    }
    Vec2 FromReference(Vec2 p) const { return scale != 0.0f ? (p - offset) / scale : Vec2{}; }
};

} // namespace Engine
