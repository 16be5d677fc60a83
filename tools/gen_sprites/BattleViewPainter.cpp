/*
 * Registers the ground decals, tier badges and particle mote as drawing callbacks in the catalog.
 * Each decal row in Register becomes one 256 x 256 sprite: PaintDecal lays a translucent disc,
 * PaintMotif draws the row's motif on it, and two rings go on last so that they stay on top.
 * Badges and the mote are small sprites with fixed coordinates of their own. Nothing is shared
 * between sprites except constants.
 */
#include "BattleViewPainter.hpp"
#include "Canvas.hpp"
#include "Paint.hpp"
#include "Palette.hpp"
#include "Shape.hpp"
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace GenSprites {

namespace {
// Each motif needs its own case in PaintMotif; a value without one would leave a bare ringed disc.
enum class Motif { Splat, Star, Cracks, Bubbles, Blades, Swirl, Flakes };

struct Decal {
    const char* name;
    Color color;
    Motif motif;
};

// Centre and Radius are in the units of a 256 x 256 canvas, so radius 120 leaves 8 units free on
// each side. Changing the decal size in Register means changing these and the motif lengths too.
constexpr Vec2 Centre{128, 128};
constexpr float Radius = 120;

// Motifs place their parts by angle around Centre and keep their reach below the main ring at
// radius 110. The row's colour shows only in Splat and Star; the others use ink, steel or white
// and rely on the disc for the tint.
void PaintMotif(Canvas& c, const Decal& d) {
    const float tau = 2.0f * std::numbers::pi_v<float>;
    switch (d.motif) {
    case Motif::Splat:
        for (int i = 0; i < 7; ++i) {
            const float a = tau * i / 7.0f + 0.3f;
            const Vec2 p{Centre.x + std::cos(a) * 70, Centre.y + std::sin(a) * 70};
            // Blob radii cycle through 14, 20 and 26. The centres sit about 61 apart on the circle
            // of radius 70, more than 20 + 26, so the translucent blobs never overlap into darker
            // patches.
            c.Fill(Shape::Circle(p, 14.0f + 6.0f * (i % 3)), d.color.WithAlpha(0.75f));
        }
        break;
    case Motif::Star:
        c.Fill(Shape::Star(Centre, 8, 92, 40, 0.2f),
               Paint::Radial(Centre, 92, Palette::White.WithAlpha(0.8f), d.color.WithAlpha(0.4f)));
        break;
    case Motif::Cracks:
        for (int i = 0; i < 6; ++i) {
            const float a = tau * i / 6.0f + 0.5f;
            const Vec2 mid{Centre.x + std::cos(a + 0.2f) * 55, Centre.y + std::sin(a + 0.2f) * 55};
            const Vec2 end{Centre.x + std::cos(a) * 104, Centre.y + std::sin(a) * 104};
            // The bend lies 0.2 radians off the line to the end, which makes the crack jagged.
            // Both halves are joined into one shape because two separate fills at 0.6 alpha would
            // show a darker joint.
            c.Fill(Shape::Capsule(Centre, mid, 5, 3).Union(Shape::Capsule(mid, end, 3, 1)),
                   Palette::Ink.WithAlpha(0.6f));
        }
        break;
    case Motif::Bubbles:
        for (int i = 0; i < 9; ++i) {
            const float a = tau * i / 9.0f;
            // Distance cycles every four bubbles and size every three, so the nine look scattered
            // without random numbers: bubble 3 is at 72 with radius 8, bubble 7 at 72 with radius
            // 11.
            const float r = 30.0f + 14.0f * static_cast<float>(i % 4);
            const Vec2 p{Centre.x + std::cos(a) * r, Centre.y + std::sin(a) * r};
            c.Stroke(Shape::Circle(p, 8.0f + 3.0f * static_cast<float>(i % 3)), 3,
                     Palette::White.WithAlpha(0.8f));
        }
        break;
    case Motif::Blades:
        for (int i = 0; i < 4; ++i) {
            const float a = tau * i / 4.0f;
            const Vec2 tip{Centre.x + std::cos(a) * 100, Centre.y + std::sin(a) * 100};
            // The control point is turned 0.6 radians ahead of the tip, so all four blades curve
            // the same way and seem to spin.
            const Vec2 bend{Centre.x + std::cos(a + 0.6f) * 60, Centre.y + std::sin(a + 0.6f) * 60};
            c.Fill(Shape::Curve(Centre, bend, tip, 12, 2),
                   Paint::Linear(Centre, tip, Palette::SteelLight, Palette::White));
        }
        break;
    case Motif::Swirl:
        for (int i = 0; i < 3; ++i) {
            const float a = tau * i / 3.0f;
            const Vec2 tip{Centre.x + std::cos(a) * 96, Centre.y + std::sin(a) * 96};
            const Vec2 bend{Centre.x + std::cos(a + 1.2f) * 70, Centre.y + std::sin(a + 1.2f) * 70};
            c.Fill(Shape::Curve(Centre, bend, tip, 16, 3), Palette::White.WithAlpha(0.85f));
        }
        break;
    case Motif::Flakes:
        for (int i = 0; i < 6; ++i) {
            const float a = tau * i / 6.0f;
            const Vec2 p{Centre.x + std::cos(a) * 66, Centre.y + std::sin(a) * 66};
            c.Fill(Shape::Star(p, 6, 18, 5, a), Palette::White.WithAlpha(0.9f));
        }
        break;
    }
}

void PaintDecal(Canvas& c, const Decal& d) {
    // The glow starts at radius 96 and fades out over 24 units, ending exactly at Radius.
    c.Glow(Shape::Circle(Centre, Radius - 24), 24, d.color.WithAlpha(0.35f));
    c.Fill(Shape::Circle(Centre, Radius - 10), Paint::Radial(Centre, Radius,
                                                             {{0.0f, d.color.WithAlpha(0.15f)},
                                                              {0.7f, d.color.WithAlpha(0.35f)},
                                                              {1.0f, d.color.WithAlpha(0.55f)}}));
    PaintMotif(c, d);
    c.Stroke(Shape::Circle(Centre, Radius - 10), 6, d.color.WithAlpha(0.95f));
    c.Stroke(Shape::Circle(Centre, Radius - 26), 2, Palette::White.WithAlpha(0.5f));
}
// A shield badge in the tier's ring colour: one star for elites, a crown for bosses.
void PaintBadge(Canvas& c, Color color, bool crown) {
    const Vec2 mid{32, 32};
    const Shape shield = Shape::Circle(mid, 27);
    // The gradient centre sits up and left of the middle, so the light seems to fall from there.
    // The tier colour goes only into this fill; the ring is gold for both tiers.
    c.Fill(shield, Paint::Radial({26, 24}, 34, color.WithAlpha(1.0f), Palette::Ink));
    c.Stroke(shield, 4, Palette::GoldLight);
    if (crown) {
        c.Fill(Shape::Polygon({{16, 42}, {16, 22}, {24, 32}, {32, 18}, {40, 32}, {48, 22}, {48, 42}}),
               Palette::Gold);
    } else {
        c.Fill(Shape::Star(mid, 5, 17, 7, 0.0f), Palette::GoldLight);
    }
}
} // namespace

void BattleViewPainter::Register(SpriteCatalog& catalog) {
    static const std::array<Decal, 10> decals = {{
        {"DropDuck", Color::Hex(0xFFD64A), Motif::Cracks},
        {"DropRefrigerator", Color::Hex(0xC8E8FF), Motif::Cracks},
        {"TomatoRain", Palette::Blood, Motif::Splat},
        {"Durian", Color::Hex(0xB0CE3A), Motif::Star},
        {"Watermelon", Color::Hex(0x54BE52), Motif::Splat},
        {"DirtyPot", Palette::Poison, Motif::Bubbles},
        {"MincingBlade", Palette::Steel, Motif::Blades},
        {"Naruto", Color::Hex(0xFFA0C8), Motif::Swirl},
        {"BlenderFoam", Color::Hex(0xBEECFF), Motif::Bubbles},
        {"Snow", Palette::Ice, Motif::Flakes},
    }};
    // The callback captures its own copy of the row, so it does not depend on the loop variable
    // when the catalog runs it.
    for (const Decal& d : decals)
        catalog.Add(std::string("Sprites/VFXs/Zone_") + d.name, 256, 256,
                    [d](Canvas& c) { PaintDecal(c, d); });
    catalog.Add("Sprites/InGame/Badge_Elite", 64, 64,
                [](Canvas& c) { PaintBadge(c, Color::Hex(0x8E5BE0), false); });
    catalog.Add("Sprites/InGame/Badge_Boss", 64, 64, [](Canvas& c) { PaintBadge(c, Palette::Blood, true); });
    // The gradient reaches zero alpha at radius 14, the circle's own edge, so the mote has no
    // visible rim.
    catalog.Add("Sprites/VFXs/Mote", 32, 32, [](Canvas& c) {
        c.Fill(Shape::Circle({16, 16}, 14),
               Paint::Radial({16, 16}, 14, Palette::White, Palette::White.WithAlpha(0.0f)));
    });
}

} // namespace GenSprites
