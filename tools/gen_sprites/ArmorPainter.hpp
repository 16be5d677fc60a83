#pragma once

#include "Canvas.hpp"
#include "ItemMaterial.hpp"

namespace GenSprites {

// Helmets, body armour and robes, boots and gloves, front or side on, in a 128 x 128 design box.
// Variant 0 is the plate look, variant 1 the cloth or leather look.
class ArmorPainter {
public:
    static void Helmet(Canvas& c, const ItemMaterial& m, int variant);
    static void Robe(Canvas& c, const ItemMaterial& m, int variant);
    static void Boots(Canvas& c, const ItemMaterial& m, int variant);
    static void Gloves(Canvas& c, const ItemMaterial& m, int variant);
};

} // namespace GenSprites
