#pragma once

#include "SpriteCatalog.hpp"

namespace GenSprites {

// The eight allied units, chibi, facing right on a 160 x 160 design box with the feet at y 150:
// 0 archer, 1 squire, 2 apprentice mage, 3 dwarf smith, 4 priestess, 5 furnace golem, 6 paladin, 7 drake.
// The unit ids 3000, 3001, 3002, 3100, 3101, 3200, 3300, 3400 take looks 0 to 7 in that order.
class UnitPainter {
public:
    static constexpr int LookCount = 8;

    static void Register(SpriteCatalog& catalog);
    static int LookOfId(long unitId);
    static void Draw(Canvas& c, int look);
    // The unit's portrait: head and shoulders on a coloured card.
    static void Portrait(Canvas& c, int look);
    static void Figure(Canvas& c, int look);
    static Color Theme(int look);
};

} // namespace GenSprites
