#pragma once

#include "Color.hpp"

namespace GenSprites {

// What an item of a rarity is made of: the metal, its trim, the gem, the cloth or leather, and how much it glows.
// Common is plain iron and wood; each rarity up adds colour, trim and light.
struct ItemMaterial {
    int Rarity = 0;
    Color Metal;
    Color Trim;
    Color Gem;
    Color Cloth;
    Color Leather;
    float Glow = 0.0f;

    // The seed varies the gem hue and cloth a little between items of one rarity.
    static ItemMaterial ForRarity(int rarity, unsigned seed);
};

} // namespace GenSprites
