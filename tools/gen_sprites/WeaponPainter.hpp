#pragma once

#include "Canvas.hpp"
#include "ItemMaterial.hpp"

namespace GenSprites {

// Weapons drawn upright in a 100 x 160 design box: the point or head at the top, the hand at Grip.
// Icons turn them 45 degrees; the hero's outfit uses them upright.
class WeaponPainter {
public:
    enum class Kind { Sword, Axe, Staff, Hammer };
    static constexpr Vec2 DesignSize{100, 160};
    static constexpr Vec2 Grip{50, 122};

    static void Draw(Canvas& c, Kind kind, const ItemMaterial& m, unsigned seed);

private:
    static void Sword(Canvas& c, const ItemMaterial& m, unsigned seed);
    static void Axe(Canvas& c, const ItemMaterial& m, unsigned seed);
    static void Staff(Canvas& c, const ItemMaterial& m, unsigned seed);
    static void Hammer(Canvas& c, const ItemMaterial& m);
    static void Wrap(Canvas& c, Vec2 top, Vec2 bottom, float radius, const ItemMaterial& m);
};

} // namespace GenSprites
