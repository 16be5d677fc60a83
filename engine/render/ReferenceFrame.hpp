#pragma once
#include "core/Vec2.hpp"
#include "render/Rect.hpp"

namespace Engine {

// The fixed 9:19 frame that UI layout and pointer positions are expressed in. The frame is
// letterboxed into whatever the output is, so a reference pixel is the same place on every screen.
struct ReferenceFrame {
    static constexpr float Width = 1080.0f;
    static constexpr float Height = 2280.0f;
    static constexpr Vec2 Size() { return {Width, Height}; }
    static constexpr Rect Bounds() { return {0.0f, 0.0f, Width, Height}; }
};

} // namespace Engine
