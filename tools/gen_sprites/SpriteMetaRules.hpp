#pragma once

#include "SpriteCatalog.hpp"

namespace GenSprites {

// The 9-slice borders, pivots and scale of the sprites that need them, in one place so docs/art.md can list
// the same numbers: panels and buttons get borders, characters stand on their feet, outfits hang from the hand.
class SpriteMetaRules {
public:
    static void Apply(SpriteCatalog& catalog);
    // Border, pivot and pixels-per-unit for one path, given its pixel size; empty when it needs none.
    static SpriteMeta For(const std::string& path, int width, int height);
};

} // namespace GenSprites
