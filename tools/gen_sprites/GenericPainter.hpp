#pragma once

#include "Canvas.hpp"

#include <string>

namespace GenSprites {

// The picture for a path that no painter knows: a tasteful rune badge (or a glowing mote for world sprites)
// whose colour and glyph come from the path, so two unknown paths still look different.
class GenericPainter {
public:
    static void Icon(Canvas& c, const std::string& path);
    static void Mote(Canvas& c, const std::string& path);
    static unsigned HashOf(const std::string& path);
};

} // namespace GenSprites
