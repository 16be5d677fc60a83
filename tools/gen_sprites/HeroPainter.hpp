#pragma once

#include "SpriteCatalog.hpp"

namespace GenSprites {

// The smith-hero, chibi, facing right: leather apron over mail, a steel pauldron, a red scarf.
// "Hero" carries the starting hammer; "Hero_Body" has empty hands and a bare head for rigs that attach the
// weapon and helmet outfits (hand and head anchors are listed in docs/art.md).
class HeroPainter {
public:
    static constexpr Vec2 Size{160, 200};
    static constexpr Vec2 Hand{122, 148};
    static constexpr Vec2 HeadCenter{84, 64};

    static void Register(SpriteCatalog& catalog);
    static void Draw(Canvas& c, bool withWeapon);
};

} // namespace GenSprites
