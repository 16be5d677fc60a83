#pragma once
#include "SpriteCatalog.hpp"

namespace GenSprites {

// Art of the battle views: ground marks of the zone and drop skills (one decal per view, tinted and
// shaped after its skill), the soft mote their particles and the beams' sparks are drawn with, and
// the tier badges beside elite and boss hit-point bars; coherent with the bursts and the rings.
class BattleViewPainter {
public:
    static void Register(SpriteCatalog& catalog);
};

} // namespace GenSprites
