#pragma once

#include "Canvas.hpp"
#include "ItemMaterial.hpp"

namespace GenSprites {

// Rings, pendants and wings in a 128 x 128 design box.
class TrinketPainter {
public:
    static void Ring(Canvas& c, const ItemMaterial& m, int variant);
    static void Pendant(Canvas& c, const ItemMaterial& m, int variant);
    static void Wing(Canvas& c, const ItemMaterial& m, int variant);
};

} // namespace GenSprites
