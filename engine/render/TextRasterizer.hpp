#pragma once
#include "render/TextStyle.hpp"
#include <memory>
#include <string_view>

namespace Engine {

class Font;
class Sprite;

// Turns a block of (rich) text into an image at output resolution: lines wrapped and aligned
// within the block, the outline drawn under every glyph. The caller caches the result.
class TextRasterizer {
public:
    // `pixelScale` converts style sizes to output pixels; `wrapWidth` is in output pixels (<= 0:
    // no wrapping). nullptr when there is nothing to draw. Throws std::runtime_error when the font
    // cannot render.
    static std::shared_ptr<Sprite> Rasterize(Font& font, std::string_view text, const TextStyle& style,
                                             float pixelScale, int wrapWidth);

    // The largest block edge, in pixels; text beyond it is cut off.
    static constexpr int MaxEdge = 4096;
};

} // namespace Engine
