#pragma once

#include <array>
#include <optional>
#include <string>

namespace GenSprites {

// What the engine reads from "<path>.sprite.json" beside the PNG: 9-slice border in pixels
// (left, bottom, right, top), pivot from the bottom-left in 0..1, pixels per world unit.
struct SpriteMeta {
    std::optional<std::array<float, 4>> Border;
    std::optional<std::array<float, 2>> Pivot;
    std::optional<float> PixelsPerUnit;

    bool Empty() const { return !Border && !Pivot && !PixelsPerUnit; }
    std::string ToJson() const;
};

} // namespace GenSprites
