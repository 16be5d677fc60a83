/*
 * Builds item frames from nested rounded boxes and adds ornament by rarity. Register adds each
 * frame under two names with one shared painter. Frame paints the ink, metal band and inner face
 * first, then the light and shadow, and last the ornaments, which lie on top. The steps add up:
 * studs from 3, glow, crests and inner line from 4, larger studs from 5, white crests and sparkles
 * at 6.
 */
#include "FramePainter.hpp"

#include "Brush.hpp"
#include "Palette.hpp"

#include <string>

namespace GenSprites {

void FramePainter::Register(SpriteCatalog& catalog) {
    // Starts at -1 so that the empty frame is registered along with the rarities.
    for (int r = -1; r < Palette::RarityCount; ++r) {
        auto paint = [r](Canvas& c) { Frame(c, r); };
        std::string name = Palette::RarityName(r);
        // The interface loads Frame/<Rarity>; the Frame_<Rarity> names are kept for layouts that spell it so.
        catalog.Add("Sprites/UIs/Frame/" + name, 160, 160, paint);
        catalog.Add("Sprites/UIs/Frame/Frame_" + name, 160, 160, paint);
    }
}

void FramePainter::Frame(Canvas& c, int rarity) {
    const bool none = rarity < 0;
    Color tone = none ? Palette::SlateLight : Palette::Rarity(rarity);
    Shape outer = Shape::Box(Rect{2, 2, 158, 158}, 22);
    Shape band = Shape::Box(Rect{5, 5, 155, 155}, 19);
    Shape inner = Shape::Box(Rect{14, 14, 146, 146}, 12);
    if (rarity >= 4) c.Glow(outer, 2, tone.WithAlpha(0.6f));
    c.Fill(outer, Palette::Ink);
    c.Fill(band, Brush::Metal(tone, {5, 5}, {155, 155}));
    // Grown by 2, this leaves a dark groove around the inner face and narrows the visible metal
    // from 9 to 7 px.
    c.Fill(inner.Offset(2), tone.Darkened(0.75f));
    Color center = none ? Color::Hex(0x2E3454) : tone.Darkened(0.25f).Saturated(0.9f);
    Color edge = none ? Color::Hex(0x1A1E36) : tone.Darkened(0.68f);
    c.Fill(inner,
           Paint::Radial({80, 70}, 95, {{0.0f, center}, {0.6f, Mix(center, edge, 0.55f)}, {1.0f, edge}}));
    // Light from above across the inner face, and an inner shadow at the top edge.
    c.Fill(Shape::Ellipse({80, 30}, {90, 40}).Intersect(inner), Palette::White.WithAlpha(0.08f));
    // Subtracting the face moved down by 5 leaves a thin strip along its top edge. The next line
    // does the same diagonally, which lights the band's top and left edges.
    c.Soft(inner.Subtract(inner.Translated({0, 5})), 5, Palette::Ink.WithAlpha(0.5f), Blend::Atop);
    c.Fill(band.Subtract(band.Translated({2.5f, 2.5f})), Palette::White.WithAlpha(0.45f), Blend::Atop);
    if (none) return;
    if (rarity >= 3) {
        // Corner studs from Epic up.
        for (Vec2 p : {Vec2{14, 14}, Vec2{146, 14}, Vec2{14, 146}, Vec2{146, 146}})
            Brush::Gem(c, p, rarity >= 5 ? 11.0f : 9.0f, rarity >= 4 ? tone.Lightened(0.2f) : tone, 4, 2.5f);
    }
    if (rarity >= 4) {
        // Top and bottom crests and a gold inner line from Legendary up.
        Color crest = rarity == 6 ? Palette::White : Palette::Gold;
        // The two heights are the top and bottom edges of the band, so each crest straddles the
        // border.
        for (float y : {5.0f, 155.0f}) {
            Shape gemPlate = Shape::Polygon({{62, y}, {80, y - 10}, {98, y}, {80, y + 10}}).Offset(1);
            Brush::Inked(c, gemPlate, Brush::Metal(crest, {62, y - 10}, {98, y + 10}), 2.5f);
            Brush::Gem(c, {80, y}, 6, tone, 4, 1.5f);
        }
        c.Stroke(Shape::Box(Rect{18, 18, 142, 142}, 9), 1.5f, crest.WithAlpha(0.5f));
    }
    if (rarity == 6) {
        Brush::Sparkle(c, {128, 34}, 14, Palette::White.WithAlpha(0.9f));
        Brush::Sparkle(c, {34, 124}, 10, Palette::White.WithAlpha(0.8f));
    }
}

} // namespace GenSprites
