/*
 * Registers one heart icon and paints it from back to front: shadow, inked body, rim light,
 * highlight.
 */
#include "DungeonHudPainter.hpp"

#include "Brush.hpp"
#include "Palette.hpp"

namespace GenSprites {

void DungeonHudPainter::Register(SpriteCatalog& catalog) {
    catalog.Add("Sprites/UIs/Icon/Life", 96, 96, Life);
}

void DungeonHudPainter::Life(Canvas& c) {
    // The top edge of the triangle, from 14.5 to 81.5 at y = 43, meets the outer sides of both
    // circles, so the outline has no step.
    Shape heart = Shape::Circle({33, 36}, 20)
                      .Union(Shape::Circle({63, 36}, 20))
                      .Union(Shape::Polygon({{14.5f, 43}, {81.5f, 43}, {48, 82}}));
    c.Soft(heart.Offset(3).Translated({0, 3}), 4, Palette::Ink.WithAlpha(0.35f));
    Brush::Inked(c, heart, Paint::Linear({0, 16}, {0, 82}, Color::Hex(0xFF6B5A), Color::Hex(0xB81A22)), 3.5f);
    Brush::RimLight(c, heart, 4);
    c.Fill(Shape::Ellipse({32, 30}, {9, 6}), Palette::White.WithAlpha(0.55f));
}

} // namespace GenSprites
