#pragma once

#include "SpriteCatalog.hpp"

namespace GenSprites {

// The pictures of the dungeon HUDs: the heart of one life (drawn full colour; the HUD greys lost ones).
class DungeonHudPainter {
public:
    static void Register(SpriteCatalog& catalog);

    static void Life(Canvas& c);
};

} // namespace GenSprites
