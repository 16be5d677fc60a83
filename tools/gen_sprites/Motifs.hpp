#pragma once

#include "Shape.hpp"

namespace GenSprites {

// The recurring objects of the game's imagery, as shapes: the anvil, the smith's hammer and a sword. The splash,
// the logo, the icons and the hero all draw from these, so the forge looks the same everywhere.
class Motifs {
public:
    // An anvil whose working face is centred on top and spans width; the horn points left. Height is width / 2.
    static Shape Anvil(Vec2 topCenter, float width);
    // The hammer as two parts so each can be shaded: the head and the handle. Lies along +y from the head.
    static Shape HammerHead(Vec2 center, float size, float angle);
    static Shape HammerHandle(Vec2 headCenter, float size, float angle);
    // A straight sword, point up before rotation; the origin is the centre of the guard.
    static Shape SwordBlade(Vec2 guard, float length, float angle);
    static Shape SwordGuard(Vec2 guard, float length, float angle);
    static Shape SwordGrip(Vec2 guard, float length, float angle);
    static Shape SwordPommel(Vec2 guard, float length, float angle);
};

} // namespace GenSprites
