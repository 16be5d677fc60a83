#pragma once
#include "SpriteCatalog.hpp"

namespace GenSprites {

// Ground marks of the zone and drop skills (one decal per view, tinted and shaped after its skill)
// and the soft mote their particles and the beams' sparks are drawn with; coherent with the bursts.
class SkillViewPainter {
public:
    static void Register(SpriteCatalog& catalog);
};

} // namespace GenSprites
