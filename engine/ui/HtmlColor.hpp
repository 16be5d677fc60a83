#pragma once
#include "core/Vec2.hpp"
#include <optional>
#include <string_view>

namespace Engine {

// HTML colour codes as designers write them in tables and rich text: "#RGB", "#RGBA",
// "#RRGGBB", "#RRGGBBAA" (case-insensitive hex), or one of the named colours (red, cyan, blue,
// darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey/gray, black, orange,
// brown, maroon, green, olive, navy, teal, aqua, magenta), case-insensitive.
class HtmlColor {
public:
    static std::optional<Color> Parse(std::string_view code);
};

} // namespace Engine
