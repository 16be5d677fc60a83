#pragma once

#include "SpriteCatalog.hpp"

namespace GenSprites {

// Skill icons: each skill's emblem on a card of its element colour. The skills are the forge's own tricks:
// nails, rivets, anvils, embers, slag, bellows, ingots, blades, quench water, hammers, smoke and molten metal.
class SkillIconPainter {
public:
    static void Register(SpriteCatalog& catalog);
    // The skill ids in table order; an unknown id picks an emblem by its remainder.
    static int ThemeOfId(long skillId);
    static Color ThemeColor(int theme);
    static void Icon(Canvas& c, int theme);
    // The emblem alone on a 128 design box, for shards and projectiles.
    static void Emblem(Canvas& c, int theme);
    // The generic "skill" icon: a glowing spell tome.
    static void Tome(Canvas& c);
};

} // namespace GenSprites
