/*
 * Paints three kinds of trinket in fixed coordinates, each in two looks chosen by whether variant
 * is even or odd. The band colour comes from the rarity and the stones mostly from the material's
 * gem colour. Shapes are layered back to front, so the order of calls decides what covers what. A
 * glow, when the material has one, goes down before the shape it surrounds.
 */
#include "TrinketPainter.hpp"

#include "Brush.hpp"
#include "Palette.hpp"

#include <cmath>

namespace GenSprites {

namespace {

constexpr float Ink = 3.0f;

// Rarity 0 is dull grey, 1, 2 and 6 are light steel, 3, 4 and anything above 6 are gold, and 5 is
// dark red.
Color BandColor(const ItemMaterial& m) {
    if (m.Rarity >= 3 && m.Rarity != 6) return m.Rarity == 5 ? Color::Hex(0x9A2A36) : Palette::Gold;
    return m.Rarity == 0 ? Color::Hex(0xA8AFBA) : Palette::SteelLight;
}

} // namespace

void TrinketPainter::Ring(Canvas& c, const ItemMaterial& m, int variant) {
    Color band = BandColor(m);
    // The hole sits 2 px lower than the outer ellipse, so the band is 11 px thick at the top (50
    // to 61) and 7 at the bottom (103 to 110).
    Shape ring = Shape::Ellipse({64, 80}, {36, 30}).Subtract(Shape::Ellipse({64, 82}, {26, 21}));
    if (m.Glow > 0) c.Glow(ring, 6 + 8 * m.Glow, m.Gem.WithAlpha(0.3f + 0.3f * m.Glow));
    Brush::Inked(c, ring, Brush::Metal(band, {28, 50}, {100, 110}), Ink);
    c.Fill(Shape::Ellipse({64, 80}, {32, 26}).Outline(1.5f).Intersect(ring), Palette::White.WithAlpha(0.4f),
           Blend::Atop);
    if (variant % 2 == 0) {
        // A raised setting with one large stone.
        Shape setting = Shape::Polygon({{46, 56}, {82, 56}, {74, 44}, {54, 44}}).Offset(3);
        Brush::Inked(c, setting, Brush::Metal(band, {0, 40}, {0, 60}), Ink);
        Brush::Gem(c, {64, 36}, 17, m.Rarity == 0 ? Color::Hex(0xB9C3CF) : m.Gem, 8, 3);
        // Two prongs lean in over the stone, from x 48 to 52 and from 80 to 76.
        for (float x : {48.0f, 80.0f})
            c.Fill(Shape::Capsule({x, 46}, {x + (x < 64 ? 4.0f : -4.0f), 30}, 2.4f), band.Lightened(0.2f));
    } else {
        // A signet with a crest and two side stones.
        Shape plate = Shape::Ellipse({64, 50}, {26, 16});
        Brush::Inked(c, plate, Brush::Metal(band, {40, 34}, {88, 66}), Ink);
        c.Fill(Shape::Star({64, 50}, 4, 11, 4), band.Darkened(0.45f));
        // The lowest rarity gets the crest alone, without side stones.
        if (m.Rarity >= 1) {
            Brush::Gem(c, {36, 58}, 7, m.Gem, 4, 2);
            Brush::Gem(c, {92, 58}, 7, m.Gem, 4, 2);
        }
    }
}

void TrinketPainter::Pendant(Canvas& c, const ItemMaterial& m, int variant) {
    Color band = BandColor(m);
    // The chain hangs in a V of links.
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 7; ++i) {
            // Stops at 6/7, so the last links stay about 6 px either side of the centre, where the
            // loop or cap drawn later meets them.
            float t = static_cast<float>(i) / 7.0f;
            Vec2 a{64 + side * 44.0f * (1 - t), 8 + 40.0f * t + 8 * std::sin(t * 3.0f)};
            c.Fill(Shape::Ring(a, 3.6f, 2.6f), Palette::Ink);
            // The thinner ring on the same radius leaves a dark edge of 0.6 px on each side.
            c.Fill(Shape::Ring(a, 3.6f, 1.4f), band.Lightened(0.2f));
        }
    }
    if (variant % 2 == 0) {
        Vec2 m0{64, 84};
        Shape disc = Shape::Circle(m0, 30);
        if (m.Glow > 0) c.Glow(disc, 6 + 10 * m.Glow, m.Gem.WithAlpha(0.3f + 0.3f * m.Glow));
        Brush::Inked(c, Shape::Circle({64, 52}, 6), Brush::Metal(band, {58, 46}, {70, 58}), 2.5f);
        Brush::Inked(c, disc, Brush::Metal(band, {34, 54}, {94, 114}), Ink);
        c.Fill(Shape::Ring(m0, 24, 2), band.Darkened(0.4f));
        // Eight studs, 0.785 rad (about 45 degrees) apart, sit on the same radius of 24 as the
        // dark ring above.
        for (int i = 0; i < 8; ++i)
            c.Fill(Shape::Circle(m0 + Vec2::FromAngle(static_cast<float>(i) * 0.785f, 24), 2.2f),
                   band.Lightened(0.4f));
        Brush::Gem(c, m0, 14, m.Rarity == 0 ? Color::Hex(0xB9C3CF) : m.Gem, 6, 2.5f);
    } else {
        // A teardrop stone in a claw setting.
        Shape drop = Shape::Circle({64, 88}, 20).Union(Shape::Polygon({{46, 80}, {64, 52}, {82, 80}}));
        if (m.Glow > 0) c.Glow(drop, 6 + 10 * m.Glow, m.Gem.WithAlpha(0.3f + 0.3f * m.Glow));
        Color gem = m.Rarity == 0 ? Color::Hex(0xB9C3CF) : m.Gem;
        Brush::Inked(c, drop,
                     Paint::Radial({58, 80}, 36,
                                   {{0.0f, gem.Lightened(0.6f)}, {0.5f, gem}, {1.0f, gem.Darkened(0.5f)}}),
                     Ink);
        c.Fill(Shape::Polygon({{64, 56}, {56, 86}, {64, 106}, {72, 86}}), Palette::White.WithAlpha(0.2f),
               Blend::Atop);
        Shape cap = Shape::Polygon({{52, 50}, {76, 50}, {70, 62}, {58, 62}}).Offset(2);
        Brush::Inked(c, cap, Brush::Metal(band, {0, 48}, {0, 64}), 2.5f);
        Brush::Sparkle(c, {56, 82}, 10, Palette::White);
    }
}

void TrinketPainter::Wing(Canvas& c, const ItemMaterial& m, int variant) {
    Color feather = variant % 2 == 0 ? Mix(Palette::White, m.Gem, 0.25f) : m.Cloth.Lightened(0.2f);
    for (int side = -1; side <= 1; side += 2) {
        Shape wing =
            Shape::Curve({64.0f + side * 6, 48}, {64.0f + side * 40, 10}, {64.0f + side * 58, 22}, 7, 4);
        for (int i = 0; i < 5; ++i) {
            // From the inner feather to the outer one the root moves out from 12 to 52 px and the
            // drop to the tip shrinks from 70 to 44 px, which gives the wing its taper.
            float t = static_cast<float>(i) / 4.0f;
            Vec2 root{64.0f + side * (12 + 40 * t), 40 - 14 * t};
            Vec2 tip = root + Vec2{side * (10 + 8 * t), 44 + 26 * (1 - t)};
            // Merged into one shape, so the ink line follows the whole wing instead of each
            // feather.
            wing = wing.Union(Shape::Capsule(root, tip, 7 - 2 * t, 3));
        }
        if (m.Glow > 0) c.Glow(wing, 6 + 8 * m.Glow, m.Gem.WithAlpha(0.3f));
        Brush::Inked(c, wing,
                     Paint::Linear({64, 10}, {64.0f + side * 60, 110}, feather.Lightened(0.4f),
                                   feather.Darkened(0.25f)),
                     Ink);
        Brush::RimLight(c, wing, 3);
    }
    // Drawn last, so the stone covers the place where the two wings meet.
    Brush::Gem(c, {64, 50}, 9, m.Gem, 4, 2.5f);
}

} // namespace GenSprites
