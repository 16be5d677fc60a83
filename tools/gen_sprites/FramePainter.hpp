#pragma once

#include "SpriteCatalog.hpp"

namespace GenSprites {

// Item frames, one per rarity plus the empty one; the rarer, the richer the ornament.
class FramePainter {
public:
    static void Register(SpriteCatalog& catalog);
    // rarity -1 is the frame for no rarity.
    static void Frame(Canvas& c, int rarity);
};

} // namespace GenSprites
