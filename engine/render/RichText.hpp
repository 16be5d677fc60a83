#pragma once
#include "render/TextRun.hpp"
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

// The rich-text subset labels understand: <color=CODE> with any HTML colour code (hex or name,
// see HtmlColor), <b>, <size=N>, with their closing tags. A tag that is malformed, unknown or closes
// nothing is kept as literal text, so a typo shows up on screen instead of eating the line.
class RichText {
public:
    // Splits the text into runs; `base` gives the style outside any tag. Adjacent runs of the
    // same style are merged, and empty runs are dropped.
    static std::vector<TextRun> Parse(std::string_view text, const TextRun& base);
    // The text with every recognised tag removed.
    static std::string Strip(std::string_view text);
    // An HTML colour code: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name.
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace Engine
