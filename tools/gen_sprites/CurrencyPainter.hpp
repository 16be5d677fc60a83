#pragma once

#include "SpriteCatalog.hpp"

#include <functional>
#include <string>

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
    // The number of a currency name ("ForgeStone" is 2), -1 for none.
    static int TypeOfName(const std::string& name);
    // A skill or unit shard: a crystal with the skill's emblem or the unit's face inside.
    static void AddShard(SpriteCatalog& catalog, const std::string& path, bool unit, long id);
    static void Shard(Canvas& c, Color color, const std::function<void(Canvas&)>& emblem);
};

} // namespace GenSprites
