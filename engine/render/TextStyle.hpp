#pragma once
#include "core/Vec2.hpp"

namespace Engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// How a block of text is drawn. Sizes are in reference pixels (canvas units); the renderer
// rasterises at the output's real pixel size so text stays sharp at every window size.
struct TextStyle {
    float size = 40.0f;
    Color color{}; // the base colour; rich-text colour tags override it
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool richText = true;      // <color=#RRGGBB[AA]>, <b>, <size=N>
    bool wrap = true;          // break lines at the box width
    float lineSpacing = 1.0f;  // multiplies the font's line height
    float outlineWidth = 0.0f; // reference pixels; 0 for none
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.85f};
};

} // namespace Engine
