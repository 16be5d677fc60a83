/*
 * Registers one 128 x 128 sprite for each row of a table of battle effects. Every row runs through
 * PaintBurst, which lays a glow in the row's colour and then a white-hot star over it, with a ring
 * around the star where the row asks for one.
 */
#include "BurstPainter.hpp"
#include "Canvas.hpp"
#include "Paint.hpp"
#include "Palette.hpp"
#include "Shape.hpp"
#include <array>
#include <string>

namespace GenSprites {

namespace {
struct Burst {
    const char* name;
    Color color;
    int points;
    bool ring; // an expanding ring instead of a star (slams, deaths, drops)
};

void PaintBurst(Canvas& c, const Burst& b) {
    // All lengths below assume a 128 x 128 canvas. The longest star points reach 56 from the
    // centre and leave 8 units of margin.
    const Vec2 centre{64, 64};
    c.Glow(Shape::Circle(centre, 12), 36, b.color.WithAlpha(0.55f));
    if (b.ring) {
        c.Stroke(Shape::Circle(centre, 44), 10, b.color.WithAlpha(0.9f));
        // Inside a ring the star shrinks from 56 to 34, so its points end before the ring at
        // radius 44.
        c.Fill(Shape::Star(centre, b.points, 34, 12, 0.3f),
               Paint::Radial(centre, 34, Palette::White, b.color.WithAlpha(0.2f)));
    } else {
        c.Fill(Shape::Star(centre, b.points, 56, 14, 0.2f),
               Paint::Radial(centre, 56, Palette::White, b.color.WithAlpha(0.35f)));
    }
}
} // namespace

void BurstPainter::Register(SpriteCatalog& catalog) {
    static const std::array<Burst, 13> bursts = {{
        {"Hit_Weapon", Palette::EmberHot, 8, false},
        {"Hit_Skill", Palette::Gold, 10, false},
        {"Hit_Unit", Palette::SteelLight, 6, false},
        {"Hit_Slam", Palette::Bronze, 12, true},
        {"Hit_Claw", Color::Hex(0xE04848), 5, false},
        {"Hit_Ember", Palette::Ember, 9, false},
        {"Hit_Ash", Color::Hex(0x9A94A0), 7, false},
        {"Hit_Bolt", Color::Hex(0x7FD8FF), 6, false},
        {"Hit_Rust", Color::Hex(0xB5562A), 7, false},
        {"Hit_Scrap", Palette::Steel, 8, false},
        {"Hit_Slag", Color::Hex(0xFF9A3C), 10, true},
        {"EnemyDie", Color::Hex(0xC8B6E8), 12, true},
        {"EggDrop", Palette::GoldLight, 8, true},
    }};
    // The name is the file part of the sprite path, so names must stay unique within the folder.
    for (const Burst& b : bursts)
        catalog.Add(std::string("Sprites/VFXs/") + b.name, 128, 128, [b](Canvas& c) { PaintBurst(c, b); });
}

} // namespace GenSprites
