/*
 * Paints armour icons by combining simple shapes and filling them in layers, where later calls
 * cover earlier ones. Each painter takes its plate and trim colours from the material, then lets
 * the parity of the variant choose between two designs. Rarity swaps in richer colours and adds
 * parts such as gems, plumes and wings, while the material's glow sets the halo. The painters keep
 * no state, so the result depends on the canvas and the arguments.
 */
#include "ArmorPainter.hpp"

#include "Brush.hpp"
#include "Palette.hpp"

namespace GenSprites {

namespace {

constexpr float Ink = 3.0f;

// Gold replaces the item's own metal at rarity 4, so m.Metal has no effect there.
Color PlateColor(const ItemMaterial& m) { return m.Rarity == 4 ? Palette::Gold : m.Metal; }
// Rarity 0 ignores m.Trim and gets a plain dark steel instead.
Color TrimColor(const ItemMaterial& m) {
    return m.Rarity == 0 ? Palette::SteelDark.Lightened(0.15f) : m.Trim;
}

// Strength drives both size and opacity: a glow of 0.5 gives a size of 9 and an alpha of 0.35, and
// zero or less draws nothing. Painters call it before inking the shape it surrounds, so the shape
// covers the middle of the halo.
void Aura(Canvas& c, const Shape& s, const ItemMaterial& m) {
    if (m.Glow > 0.0f) c.Glow(s, 5.0f + 8.0f * m.Glow, m.Gem.WithAlpha(0.2f + 0.3f * m.Glow));
}

void Rivets(Canvas& c, std::initializer_list<Vec2> at, Color color) {
    for (Vec2 p : at) {
        // The dark disc is 0.8 larger in radius than the light one, which is shifted up and left.
        // The dark edge is therefore about 0.2 wide at the upper left and 1.4 at the lower right,
        // so the rivet looks raised and lit from above.
        c.Fill(Shape::Circle(p, 2.6f), Palette::Ink.WithAlpha(0.6f), Blend::Atop);
        c.Fill(Shape::Circle(p - Vec2{0.4f, 0.4f}, 1.8f), color.Lightened(0.5f), Blend::Atop);
    }
}

} // namespace

void ArmorPainter::Helmet(Canvas& c, const ItemMaterial& m, int variant) {
    Color plate = PlateColor(m);
    Color trim = TrimColor(m);
    Paint metal = Brush::Metal(plate, {30, 14}, {100, 110});
    // Any odd variant takes the second design, negative ones included, since -1 % 2 is -1 in C++.
    if (variant % 2 == 0) {
        // A great helm with a T-shaped visor.
        Shape helm = Shape::Circle({64, 58}, 40).Union(Shape::Box(Rect{24, 56, 104, 108}, 12));
        // The plume is painted before the helm. Its roots at y 20 and 24 lie inside the helm,
        // whose top is at y 18, so the helm hides where they begin.
        if (m.Rarity >= 2) {
            Shape plume = Shape::Curve({64, 20}, {80, -2}, {112, 10}, 9, 4)
                              .Union(Shape::Curve({64, 24}, {92, 14}, {108, 32}, 7, 2));
            Brush::Inked(c, plume,
                         Paint::Linear({64, 0}, {112, 30}, m.Cloth.Lightened(0.3f), m.Cloth.Darkened(0.3f)),
                         Ink);
        }
        if (m.Rarity >= 4) {
            // The wings mirror each other about x = 64: 28 pairs with 100, 6 with 122 and 8 with
            // 120. They too start inside the helm and are covered by it.
            Shape wings = Shape::Curve({28, 60}, {6, 44}, {8, 18}, 7, 2)
                              .Union(Shape::Curve({100, 60}, {122, 44}, {120, 18}, 7, 2));
            Brush::Inked(c, wings, Brush::Metal(trim, {0, 18}, {0, 60}), Ink);
        }
        Aura(c, helm, m);
        Brush::Inked(c, helm, metal, Ink);
        Brush::RimLight(c, helm, 5);
        // The crest's rounded end reaches y 64.5, past the visor's top edge at 62, so the visor
        // has to be painted after it.
        c.Fill(Shape::Capsule({64, 20}, {64, 60}, 4.5f), Brush::Metal(trim, {58, 0}, {70, 0}), Blend::Atop);
        // The wide slot and the narrow one share their top edge at y 62, which makes the T.
        Shape visor = Shape::Box(Rect{34, 62, 94, 71}, 3).Union(Shape::Box(Rect{59, 62, 69, 96}, 3));
        // The visor grown by 2 is filled first; the ink laid over it leaves a thin trim-coloured
        // frame.
        c.Fill(visor.Offset(2), trim.Darkened(0.2f), Blend::Atop);
        c.Fill(visor, Palette::Ink);
        for (float x : {42.0f, 50.0f, 78.0f, 86.0f})
            c.Fill(Shape::Circle({x, 84}, 2.2f), Palette::Ink.WithAlpha(0.8f), Blend::Atop);
        Rivets(c, {{30, 100}, {46, 103}, {82, 103}, {98, 100}}, plate);
        // Intersecting with the helm keeps the band inside the rounded lower corners.
        c.Fill(Shape::Box(Rect{24, 98, 104, 108}, 6).Intersect(helm), Brush::Metal(trim, {0, 98}, {0, 108}),
               Blend::Atop);
    } else {
        // An open helm with brim, nose guard and horns.
        Shape dome = Shape::Ellipse({64, 62}, {40, 40}).Intersect(Shape::HalfPlane({0, 70}, {0, 1}));
        Shape brim = Shape::Box(Rect{20, 62, 108, 76}, 6);
        Shape nasal = Shape::Box(Rect{58, 70, 70, 100}, 4);
        Shape cheeks = Shape::Polygon({{26, 72}, {44, 72}, {42, 104}, {32, 108}})
                           .Union(Shape::Polygon({{84, 72}, {102, 72}, {96, 108}, {86, 104}}));
        // The horns are painted first, and their roots at x 32 and 96 lie inside the dome, so the
        // dome covers the joins.
        Shape horns = Shape::Curve({32, 56}, {6, 52}, {10, 14}, 9, 2)
                          .Union(Shape::Curve({96, 56}, {122, 52}, {118, 14}, 9, 2));
        Color horn = m.Rarity >= 4 ? trim : Color::Hex(0xEDE0C4);
        // The gradient runs upwards, from darker at the roots (y 60) to lighter at the tips (y
        // 14).
        Brush::Inked(c, horns, Paint::Linear({0, 60}, {0, 14}, horn.Darkened(0.25f), horn.Lightened(0.3f)),
                     Ink);
        // Joining the parts before inking gives them a single outline, with no lines where dome,
        // cheeks and nose guard meet.
        Shape helm = dome.Union(cheeks).Union(nasal);
        Aura(c, helm.Union(brim), m);
        Brush::Inked(c, helm, metal, Ink);
        // The brim spans y 62 to 76 and goes on after the helm, so it hides the dome's cut at 70
        // and the tops of the cheeks and nose guard.
        Brush::Inked(c, brim, Brush::Metal(trim, {0, 62}, {0, 76}), Ink);
        Brush::RimLight(c, dome, 5);
        // The ridges fan out over the dome: their tops are at x 40, 64 and 88 and their feet at
        // 44, 64 and 84. The middle one starts 6 higher, at y 24, to follow the curve.
        for (int i = 0; i < 3; ++i)
            c.Fill(Shape::Capsule({40.0f + 24.0f * i, 30 + (i == 1 ? -6.0f : 0.0f)}, {44.0f + 20.0f * i, 62},
                                  2.2f),
                   Palette::Ink.WithAlpha(0.3f), Blend::Atop);
        Rivets(c, {{28, 69}, {44, 69}, {84, 69}, {100, 69}}, trim);
        // This gem appears from rarity 1, while those in the other painters wait for rarity 2.
        if (m.Rarity >= 1) Brush::Gem(c, {64, 40}, 7, m.Gem, 4, 2);
    }
}

void ArmorPainter::Robe(Canvas& c, const ItemMaterial& m, int variant) {
    Color plate = PlateColor(m);
    Color trim = TrimColor(m);
    if (variant % 2 == 0) {
        // A breastplate with pauldrons and a belt.
        Shape torso =
            Shape::Polygon({{34, 28}, {94, 28}, {90, 70}, {84, 108}, {44, 108}, {38, 70}}).Offset(4);
        // This union serves only the halo. The loop further down paints the pauldrons one by one,
        // so that each gets its own outline, seam and rim light.
        Shape pauldrons = Shape::Ellipse({30, 38}, {20, 16}).Union(Shape::Ellipse({98, 38}, {20, 16}));
        Aura(c, torso.Union(pauldrons), m);
        Brush::Inked(c, torso, Brush::Metal(plate, {30, 24}, {100, 112}), Ink);
        // Darkening one half of the torso, split at x = 64, makes the chest look folded along the
        // bright ridge drawn next.
        c.Fill(torso.Intersect(Shape::HalfPlane({64, 0}, {-1, 0})), Palette::Ink.WithAlpha(0.18f),
               Blend::Atop);
        c.Fill(Shape::Capsule({64, 36}, {64, 92}, 2.0f), plate.Lightened(0.5f), Blend::Atop);
        for (float y : {80.0f, 92.0f})
            c.Fill(Shape::Capsule({44, y}, {84, y}, 1.2f), Palette::Ink.WithAlpha(0.45f), Blend::Atop);
        c.Fill(Shape::Ellipse({64, 26}, {17, 9}), Palette::Ink);
        Shape belt = Shape::Box(Rect{40, 98, 88, 110}, 3);
        Brush::Inked(c, belt, m.Leather, 2);
        // The buckle runs from y 97 to 111, one unit beyond the belt at top and bottom, so it
        // seems to wrap around it.
        Brush::Inked(c, Shape::Box(Rect{58, 97, 70, 111}, 2), Brush::Metal(trim, {58, 0}, {70, 0}), 1.5f);
        // s is -1 and then 1, which puts the pauldrons at x 30 and 98, the same centres as in the
        // union above. They come after the torso so that they overlap its shoulders.
        for (int s = -1; s <= 1; s += 2) {
            Shape p = Shape::Ellipse({64 + 34.0f * s, 38}, {20, 16});
            Brush::Inked(c, p, Brush::Metal(trim, {0, 22}, {0, 54}), Ink);
            c.Fill(Shape::Capsule({64 + 22.0f * s, 44}, {64 + 46.0f * s, 44}, 1.2f),
                   Palette::Ink.WithAlpha(0.45f), Blend::Atop);
            Brush::RimLight(c, p, 3);
        }
        // Painted late so that it sits on top of the chest ridge.
        if (m.Rarity >= 2) Brush::Gem(c, {64, 56}, 8, m.Gem, 6, 2);
    } else {
        // A long robe with wide sleeves, a sash and trimmed hems.
        Color cloth = m.Cloth;
        Shape body =
            Shape::Polygon({{44, 22}, {84, 22}, {96, 60}, {106, 118}, {22, 118}, {32, 60}}).Offset(3);
        Shape sleeves =
            Shape::Polygon({{44, 24}, {20, 40}, {10, 78}, {30, 82}, {38, 50}})
                .Offset(3)
                .Union(Shape::Polygon({{84, 24}, {108, 40}, {118, 78}, {98, 82}, {90, 50}}).Offset(3));
        Aura(c, body.Union(sleeves), m);
        // Sleeves and body share one paint with fixed end points, so the shading runs across both
        // as if they were one cloth.
        Paint clothPaint = Paint::Linear({20, 20}, {108, 118}, cloth.Lightened(0.3f), cloth.Darkened(0.35f))
                               .Grained(6, 0.06f, 5);
        // The sleeves go under the body, which then covers their inner edges at the shoulders.
        Brush::Inked(c, sleeves, clothPaint, Ink);
        Brush::Inked(c, body, clothPaint, Ink);
        // The folds spread with the skirt: the left one runs from x 46 through 40 to 36, the right
        // one from 82 through 88 to 92.
        for (float x : {46.0f, 82.0f})
            c.Fill(Shape::Curve({x, 64}, {x + (x < 64 ? -6.0f : 6.0f), 92},
                                {x + (x < 64 ? -10.0f : 10.0f), 116}, 1.5f, 2.0f),
                   Palette::Ink.WithAlpha(0.25f), Blend::Atop);
        // Front opening and hem in the trim colour.
        Color hem = m.Rarity == 0 ? Palette::ParchmentDark : trim;
        c.Fill(Shape::Box(Rect{20, 110, 108, 122}), hem, Blend::Atop);
        c.Fill(Shape::Box(Rect{60, 60, 68, 122}), hem, Blend::Atop);
        c.Fill(Shape::Polygon({{46, 20}, {64, 52}, {82, 20}, {74, 18}, {64, 38}, {54, 18}}).Offset(1), hem,
               Blend::Atop);
        c.Fill(Shape::Polygon({{54, 20}, {64, 38}, {74, 20}}), Palette::Ink.WithAlpha(0.7f), Blend::Atop);
        // The sash spans y 58 to 68 and is painted after the front strip, hiding that strip's
        // upper end at y 60.
        Shape sash = Shape::Box(Rect{34, 58, 94, 68}, 3);
        Brush::Inked(c, sash, Brush::Metal(m.Rarity >= 3 ? Palette::Gold : m.Leather, {0, 58}, {0, 68}), 2);
        // The cuff band covers x 10 to 32 on the left and moves by 88, to 98 to 120, on the right.
        // The intersection trims it to the slanted sleeve.
        for (int s = -1; s <= 1; s += 2)
            c.Fill(
                Shape::Box(Rect{10, 70, 32, 82}, 3).Translated({s > 0 ? 88.0f : 0.0f, 0}).Intersect(sleeves),
                hem, Blend::Atop);
        // y 63 is the middle of the sash, so the gem acts as its clasp.
        if (m.Rarity >= 2) Brush::Gem(c, {64, 63}, 6, m.Gem, 4, 1.5f);
    }
}

void ArmorPainter::Boots(Canvas& c, const ItemMaterial& m, int variant) {
    Color plate = PlateColor(m);
    Color trim = TrimColor(m);
    // Side on, toe to the left.
    Shape boot =
        Shape::Polygon({{56, 16}, {92, 16}, {94, 84}, {98, 102}, {26, 102}, {20, 94}, {28, 84}, {56, 76}})
            .Offset(3);
    // Both variants share this sole and the boot outline above, so a change to either shape
    // affects both designs.
    Shape sole = Shape::Box(Rect{16, 98, 104, 112}, 5);
    Aura(c, boot.Union(sole), m);
    // The sole is inked first. The boot reaches y 105 and the sole 112, so the lower strip of the
    // sole stays visible.
    Brush::Inked(c, sole,
                 Paint::Linear({0, 98}, {0, 112}, Palette::LeatherDark, Palette::LeatherDark.Darkened(0.5f)),
                 Ink);
    if (variant % 2 == 0) {
        Brush::Inked(c, boot, Brush::Metal(plate, {40, 10}, {100, 110}), Ink);
        Brush::RimLight(c, boot, 4);
        for (float y : {40.0f, 60.0f})
            c.Fill(Shape::Capsule({56, y}, {96, y}, 1.3f), Palette::Ink.WithAlpha(0.5f), Blend::Atop);
        // The toe cap is cut to the boot, so the ellipse cannot spill over its front. The same cut
        // applies to the slightly larger dark copy painted first, which leaves a seam around the
        // cap.
        Shape toe = Shape::Ellipse({34, 92}, {20, 14}).Intersect(boot);
        c.Fill(toe.Offset(1.5f).Intersect(boot), Palette::Ink.WithAlpha(0.7f), Blend::Atop);
        c.Fill(toe, Paint::Linear({0, 78}, {0, 104}, trim.Lightened(0.4f), trim.Darkened(0.2f)), Blend::Atop);
        // This plate spans y 9 to 31 and covers the boot's upper edge at 13, so it must follow the
        // boot.
        Shape knee = Shape::Ellipse({74, 20}, {22, 11});
        Brush::Inked(c, knee, Brush::Metal(trim, {0, 9}, {0, 31}), 2.5f);
        if (m.Rarity >= 2) Brush::Gem(c, {74, 20}, 6, m.Gem, 4, 1.5f);
    } else {
        // From rarity 3 the item's cloth colour replaces its leather.
        Color leather = m.Rarity >= 3 ? m.Cloth : m.Leather;
        Brush::Inked(c, boot,
                     Paint::Linear({30, 10}, {100, 110}, leather.Lightened(0.3f), leather.Darkened(0.35f))
                         .Grained(5, 0.08f, 9),
                     Ink);
        Brush::RimLight(c, boot, 4, 0.3f, 0.25f);
        // Two crossing strokes form a lace: at y 46 they join x 60 and 72 between y 46 and 52.
        // Rows are 12 apart, which leaves gaps of 6.
        for (float y : {46.0f, 58.0f, 70.0f})
            c.Fill(
                Shape::Capsule({60, y}, {72, y + 6}, 1.4f).Union(Shape::Capsule({72, y}, {60, y + 6}, 1.4f)),
                trim.Lightened(0.3f), Blend::Atop);
        // Fur or cloth cuff.
        Shape cuff = Shape::Circle({60, 20}, 9)
                         .Union(Shape::Circle({72, 16}, 10))
                         .Union(Shape::Circle({84, 18}, 9))
                         .Union(Shape::Circle({94, 22}, 7))
                         .Union(Shape::Box(Rect{54, 16, 98, 32}, 6));
        Color fur = m.Rarity >= 4 ? trim : Color::Hex(0xE8DCC6);
        // The circles form a lumpy upper edge, and as one union with the box they get a single
        // outline. Painting the cuff last lets it cover the top of the shaft.
        Brush::Inked(c, cuff, Paint::Linear({0, 6}, {0, 32}, fur.Lightened(0.3f), fur.Darkened(0.2f)), 2.5f);
    }
}

void ArmorPainter::Gloves(Canvas& c, const ItemMaterial& m, int variant) {
    Color plate = PlateColor(m);
    Color trim = TrimColor(m);
    Shape palm = Shape::Box(Rect{36, 46, 90, 96}, 14);
    // The fingers start at y 50 to 54, inside the palm whose top is at 46, so the union has no
    // gaps at their roots.
    Shape fingers = Shape::Capsule({44, 52}, {42, 24}, 7)
                        .Union(Shape::Capsule({57, 50}, {57, 16}, 7))
                        .Union(Shape::Capsule({70, 50}, {71, 18}, 7))
                        .Union(Shape::Capsule({82, 54}, {85, 30}, 6.5f));
    Shape thumb = Shape::Capsule({40, 84}, {20, 60}, 8);
    Shape cuff = Shape::Polygon({{40, 92}, {88, 92}, {96, 124}, {32, 124}}).Offset(2);
    // One shape for palm, fingers and thumb means the ink follows the outer edge only.
    Shape hand = palm.Union(fingers).Union(thumb);
    Aura(c, hand.Union(cuff), m);
    if (variant % 2 == 0) {
        Paint metal = Brush::Metal(plate, {20, 14}, {100, 110});
        Brush::Inked(c, hand, metal, Ink);
        // A line from x 34 to 94 is cut by the fingers into a short joint mark on each, so the
        // gaps between them stay clear.
        for (float y : {30.0f, 40.0f})
            c.Fill(Shape::Capsule({34, y}, {94, y}, 1.2f).Intersect(fingers), Palette::Ink.WithAlpha(0.55f),
                   Blend::Atop);
        // The knuckle plate lies across the finger roots, so it goes on after the hand.
        Shape knuckles = Shape::Box(Rect{36, 48, 90, 62}, 6);
        Brush::Inked(c, knuckles, Brush::Metal(trim, {0, 48}, {0, 62}), 2);
        Brush::RimLight(c, hand, 4);
        // The cuff starts at about y 90 while the palm ends at 96; painting it later hides the
        // wrist edge.
        Brush::Inked(c, cuff, Brush::Metal(trim, {30, 92}, {96, 124}), Ink);
        c.Fill(Shape::Capsule({38, 104}, {90, 104}, 1.3f), Palette::Ink.WithAlpha(0.5f), Blend::Atop);
        if (m.Rarity >= 2) Brush::Gem(c, {64, 76}, 8, m.Gem, 6, 2);
    } else {
        Color leather = m.Rarity >= 3 ? m.Cloth : m.Leather;
        Brush::Inked(c, hand,
                     Paint::Linear({20, 14}, {100, 110}, leather.Lightened(0.35f), leather.Darkened(0.3f))
                         .Grained(5, 0.08f, 3),
                     Ink);
        // The seam sits 6 units inside the palm at the sides and bottom and 12 at the top, where
        // the fingers join.
        c.Stroke(Shape::Box(Rect{42, 58, 84, 90}, 10), 1.4f, leather.Lightened(0.5f).WithAlpha(0.6f),
                 Blend::Atop);
        Brush::Inked(c, cuff, Paint::Linear({0, 92}, {0, 124}, trim.Lightened(0.2f), trim.Darkened(0.3f)),
                     Ink);
        // Here the gem sits on the cuff, where the armoured design has it on the back of the hand.
        if (m.Rarity >= 2) Brush::Gem(c, {64, 108}, 6, m.Gem, 4, 1.5f);
    }
}

} // namespace GenSprites
