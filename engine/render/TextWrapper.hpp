#pragma once
#include "render/TextRun.hpp"
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Breaks styled runs into lines no wider than a limit. Lines break at spaces; a word longer
// than the whole width (or Korean written without spaces) breaks between characters. "\n"
// always starts a new line. Measuring is injected, so the rules work (and are tested) without a font.
class TextWrapper {
public:
    // Width of `text` drawn in the style of runs[run].
    using Measure = std::function<float(std::string_view text, std::size_t run)>;

    struct Piece {
        std::size_t run = 0; // index into the runs given to Wrap
        std::string text;
        float x = 0.0f; // offset from the line start
        float width = 0.0f;
    };

    struct Line {
        std::vector<Piece> pieces;
        float width = 0.0f;
        std::size_t styleRun = 0; // the run whose size sets the height of an empty line
    };

    // maxWidth <= 0 means no wrapping (only "\n" breaks).
    static std::vector<Line> Wrap(const std::vector<TextRun>& runs, float maxWidth, const Measure& measure);

    // Byte length of the UTF-8 sequence starting at text[i] (1 for a malformed byte).
    static std::size_t CodepointLength(std::string_view text, std::size_t i);
};

} // namespace Engine
