#pragma once
#include "core/Vec2.hpp"
#include <string>

namespace Engine {

// A stretch of text in one style, as rich-text parsing produces it.
struct TextRun {
    std::string text;
    Color color{};
    float size = 40.0f;
    bool bold = false;

    bool SameStyle(const TextRun& o) const { return color == o.color && size == o.size && bold == o.bold; }
};

} // namespace Engine
