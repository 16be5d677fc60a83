#pragma once

#include "SpriteCatalog.hpp"

#include <string>

namespace GenSprites {

// The eight allied units, chibi, facing right on a 160 x 160 design box with the feet at y 150:
// 0 spark tinker, 1 cinder imp, 2 prism sentry, 3 frost smith, 4 storm anvil, 5 brass hive, 6 bellows djinn,
// 7 solar warden. The unit ids 3000, 3001, 3002, 3100, 3101, 3200, 3300, 3400 take looks 0 to 7 in that order.
class UnitPainter {
public:
    static constexpr int LookCount = 8;

    static void Register(SpriteCatalog& catalog);
    // The rig name of a look ("SparkTinker"), and back; -1 for a name that is no look.
    static const char* LookName(int look);
    static int LookOfName(const std::string& name);
    static int LookOfId(long unitId);
    static void Draw(Canvas& c, int look);
    // The unit's portrait: head and shoulders on a coloured card.
    static void Portrait(Canvas& c, int look);
    static void Figure(Canvas& c, int look);
    static Color Theme(int look);
    // The generic "unit" icon: a banner with a helmet crest.
    static void UnitsIcon(Canvas& c);
};

} // namespace GenSprites
