#pragma once
#include "render/Rect.hpp"

namespace Engine {

// Where and how strongly a text block is drawn (see DrawContext::DrawText).
struct TextDraw {
    Rect box;               // reference pixels (y up), after every scale
    float alpha = 1.0f;     // multiplies the style colour's alpha
    float unitScale = 1.0f; // reference pixels per style unit (world-space canvases differ from 1)
    float zoom = 1.0f;      // a passing scale (press feedback, pop-in tweens): the cached image is
                            // stretched instead of rasterised again
};

} // namespace Engine
