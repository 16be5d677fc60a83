#pragma once

#include "SpriteCatalog.hpp"

namespace GenSprites {

// One icon per wallet currency, each with its own shape and colour so a reward reads without its label.
class CurrencyPainter {
public:
    static void Register(SpriteCatalog& catalog);

    static void Gold(Canvas& c);
    static void Diamond(Canvas& c);
    static void ForgeStone(Canvas& c);
    static void RuneStone(Canvas& c, Color color, int glyph);
    static void ResearchStone(Canvas& c);
    static void Key(Canvas& c, Color metal, Color gem);
    // Paints the icon of a currency by its number (0 Gold … 7 DungeonKey_Unit); others get a coin.
    static void ByType(Canvas& c, int type);
};

} // namespace GenSprites
