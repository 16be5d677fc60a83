/*
 * Paints weapons as stacks of inked shapes around the vertical line x 50, with Rarity picking
 * silhouettes, colours and ornaments. Draw hands over to one painter per kind, and the sword, axe
 * and hammer painters call Wrap for the leather grip. The order of calls is the layering: halos
 * come first, bodies next, fittings and gems later, and Blend::Atop fills tint only what is
 * already painted. The seed feeds a local Rng that varies a few measures, so reordering its draws
 * changes the picture of each existing seed.
 */
#include "WeaponPainter.hpp"

#include "Brush.hpp"
#include "Palette.hpp"
#include "Rng.hpp"

#include <vector>

namespace GenSprites {

namespace {

// Outline width of the large parts in design units; small fittings pass thinner lines, such as 2
// for the axe's collar and 1.6 for the staff's bands.
constexpr float Ink = 2.6f;

Color Wood(const ItemMaterial& m) {
    return m.Rarity >= 5 ? m.Leather : Color::Hex(0x7A4A26).Lightened(m.Rarity == 6 ? 0.4f : 0.0f);
}

// Must run before the shape itself is painted, or the halo would lie over it. Size and opacity
// both grow with Glow: 0.5 gives size 10 and alpha 0.425, while 0 or less paints nothing.
void Aura(Canvas& c, const Shape& s, const ItemMaterial& m) {
    if (m.Glow > 0.0f) c.Glow(s, 6.0f + 8.0f * m.Glow, m.Gem.WithAlpha(0.25f + 0.35f * m.Glow));
}

} // namespace

void WeaponPainter::Draw(Canvas& c, Kind kind, const ItemMaterial& m, unsigned seed) {
    switch (kind) {
    case Kind::Sword: Sword(c, m, seed); break;
    case Kind::Axe: Axe(c, m, seed); break;
    case Kind::Staff: Staff(c, m, seed); break;
    case Kind::Hammer: Hammer(c, m); break;
    }
}

// Expects a nearly upright grip: the gradient and the bands are offset sideways by radius,
// whatever the direction from top to bottom.
void WeaponPainter::Wrap(Canvas& c, Vec2 top, Vec2 bottom, float radius, const ItemMaterial& m) {
    Shape grip = Shape::Capsule(top, bottom, radius);
    Brush::Inked(c, grip,
                 Paint::Linear(top - Vec2{radius, 0}, top + Vec2{radius, 0}, m.Leather.Lightened(0.25f),
                               m.Leather.Darkened(0.3f)),
                 Ink);
    // Leather wraps.
    for (float t = 0.15f; t < 0.95f; t += 0.22f) {
        // t takes 0.15, 0.37, 0.59 and 0.81, giving four bands. Each drops 4 units from left to
        // right, and Atop clips its round ends to what is painted.
        Vec2 p = Lerp(top, bottom, t);
        c.Fill(Shape::Capsule(p + Vec2{-radius, -2}, p + Vec2{radius, 2}, 0.9f), m.Leather.Darkened(0.55f),
               Blend::Atop);
    }
}

void WeaponPainter::Sword(Canvas& c, const ItemMaterial& m, unsigned seed) {
    Rng rng(seed);
    // Half the blade's width at the guard: Rarity 4 gives 8.5 + 2.4 = 10.9 before the random part.
    // This draw comes before the one for tipY, and swapping them would reshape the swords.
    const float w = 8.5f + static_cast<float>(m.Rarity) * 0.6f + rng.Range(-0.5f, 0.8f);
    // Blade, guard and the top of the grip are all placed from this height, but the grip's lower
    // end and the pommel are fixed, so moving it stretches or squeezes the grip.
    const float guardY = 100;
    const float tipY = 6 + rng.Range(0, 6);
    std::vector<Vec2> pts;
    if (m.Rarity == 5) {
        // Mythic: a serrated, flaring blade.
        pts = {{50 - w, guardY}, {50 - w - 3, 80}, {50 - w + 1, 74}, {50 - w - 3, 56}, {50 - w + 1, 50},
               {50 - w - 2, 30}, {50, tipY},       {50 + w + 2, 30}, {50 + w - 1, 50}, {50 + w + 3, 56},
               {50 + w - 1, 74}, {50 + w + 3, 80}, {50 + w, guardY}};
    } else if (m.Rarity == 4) {
        // Legendary: broad blade with a leaf swell.
        pts = {{50 - w, guardY}, {50 - w - 3, 50}, {50 - w + 1, 26}, {50, tipY},
               {50 + w - 1, 26}, {50 + w + 3, 50}, {50 + w, guardY}};
    } else {
        // Straight edges up to y 28, then a taper to the tip. Like the other outlines, the points
        // run from the left base over the tip to the right base.
        pts = {{50 - w, guardY}, {50 - w, 28}, {50, tipY}, {50 + w, 28}, {50 + w, guardY}};
    }
    Shape blade = Shape::Polygon(pts);
    Aura(c, blade, m);
    Color steel = m.Rarity == 6 ? Color::Hex(0xBFF6FF)
                                : (m.Rarity == 5 ? Color::Hex(0x5A2430)
                                                 : m.Metal.Lightened(m.Rarity == 4 ? 0.35f : 0.1f));
    if (m.Rarity == 4) steel = Color::Hex(0xF6E2B0);
    // The gradient spans exactly the base width, lightest at the left edge; parts that flare
    // beyond it lie outside the two end points.
    Brush::Inked(c, blade,
                 Paint::Linear({50 - w, 0}, {50 + w, 0}, steel.Lightened(0.5f), steel.Darkened(0.1f)), Ink);
    // The right bevel is in shade; the fuller runs down the middle.
    c.Fill(blade.Intersect(Shape::HalfPlane({50, 0}, {-1, 0})), Palette::Ink.WithAlpha(0.22f), Blend::Atop);
    Color fuller = m.Rarity >= 4 ? m.Gem.Lightened(0.3f) : steel.Darkened(0.3f);
    c.Fill(Shape::Capsule({50, guardY - 8}, {50, 34}, 1.8f), fuller, Blend::Atop);
    // Atop keeps the existing alpha, so this light stays on painted pixels and adds no second halo
    // round the blade.
    if (m.Rarity >= 5)
        c.Glow(Shape::Capsule({50, guardY - 8}, {50, 34}, 1.0f), 5, m.Gem.WithAlpha(0.9f), Blend::Atop);
    // Three translucent facets, each with its peak 10 units above its base line.
    if (m.Rarity == 6)
        for (float y : {40.0f, 62.0f, 84.0f})
            c.Fill(Shape::Polygon({{50 - w, y}, {50, y - 10}, {50 + w, y}}), Palette::White.WithAlpha(0.35f),
                   Blend::Atop);
    // Guard: a plain bar, swept wings from Epic up.
    Shape guard = Shape::Capsule({50 - w - 14, guardY + 2}, {50 + w + 14, guardY + 2}, 4.5f);
    // The wings join the bar before inking, so one outline runs round the whole guard and no ink
    // line crosses the joints.
    if (m.Rarity >= 3)
        guard = guard
                    .Union(Shape::Curve({50, guardY + 2}, {50 - w - 20, guardY + 4},
                                        {50 - w - 22, guardY - 12}, 5, 2.5f))
                    .Union(Shape::Curve({50, guardY + 2}, {50 + w + 20, guardY + 4},
                                        {50 + w + 22, guardY - 12}, 5, 2.5f));
    Color trim =
        m.Rarity == 0 ? Palette::SteelDark.Lightened(0.2f) : (m.Rarity == 4 ? Palette::Gold : m.Trim);
    Brush::Inked(c, guard, Brush::Metal(trim, {0, guardY - 8}, {0, guardY + 8}), Ink);
    // The grip ends at y 124 plus its rounded end, and the pommel, reaching up to y 123.5, is
    // painted afterwards to cover that end.
    Wrap(c, {50, guardY + 8}, {50, 124}, 4.2f, m);
    Shape pommel = Shape::Circle({50, 130}, 6.5f);
    Brush::Inked(c, pommel, Brush::Metal(trim, {44, 124}, {56, 136}), Ink);
    // Gems add up with Rarity: 1 sets one in the guard, 2 and above another in the pommel.
    if (m.Rarity >= 1) Brush::Gem(c, {50, guardY + 2}, 5.5f, m.Gem, 4, 1.5f);
    if (m.Rarity >= 2) Brush::Gem(c, {50, 130}, 4.0f, m.Gem, 6, 1.2f);
}

void WeaponPainter::Axe(Canvas& c, const ItemMaterial& m, unsigned seed) {
    Rng rng(seed);
    Shape haft = Shape::Capsule({50, 14}, {50, 128}, 4.2f, 5.0f);
    Brush::Inked(c, haft, Paint::Linear({45, 0}, {55, 0}, Wood(m).Lightened(0.25f), Wood(m).Darkened(0.3f)),
                 Ink);
    Wrap(c, {50, 100}, {50, 126}, 5.0f, m);
    // Sets how far the blade extends to the left. At Rarity 0 with no random part it is 34,
    // putting the corners at x 16 and the middle of the edge at x 8, before the Offset below.
    float reach = 34 + rng.Range(0, 5) + static_cast<float>(m.Rarity);
    Shape head = Shape::Polygon({{48, 26},
                                 {36, 14},
                                 {50 - reach, 12},
                                 {48 - reach - 6, 38},
                                 {50 - reach, 64},
                                 {36, 60},
                                 {48, 46}})
                     .Offset(1.5f);
    // From Rarity 3 the blade is mirrored across the haft into a double axe; below that a short
    // spike to x 70 balances it. Either way the parts become one shape first, so halo, outline and
    // edge light follow the joined silhouette.
    if (m.Rarity >= 3)
        head = head.Union(head.MirroredX(50));
    else
        head = head.Union(Shape::Polygon({{52, 28}, {70, 36}, {52, 44}}));
    Aura(c, head, m);
    Color metal = m.Rarity == 4 ? Color::Hex(0xF0C860) : m.Metal;
    Brush::Inked(c, head, Brush::Metal(metal, {20, 10}, {60, 66}), Ink);
    // The sharpened edge shines.
    c.Fill(head.Subtract(head.Translated({6, 0}))
               .Subtract(head.Translated({-6, 0}).Intersect(Shape::HalfPlane({50, 0}, {-1, 0}))),
           Palette::White.WithAlpha(0.55f), Blend::Atop);
    // Painted after haft and head because it covers the place where they meet.
    Shape collar = Shape::Box(Rect{43, 22, 57, 50}, 3);
    Brush::Inked(c, collar, Brush::Metal(m.Rarity == 0 ? Palette::SteelDark : m.Trim, {43, 0}, {57, 0}), 2);
    if (m.Rarity >= 1) Brush::Gem(c, {50, 36}, 5, m.Gem, 4, 1.5f);
    Shape spike = Shape::Polygon({{46, 16}, {50, 2}, {54, 16}});
    Brush::Inked(c, spike, Brush::Metal(metal, {46, 2}, {54, 16}), 2);
}

void WeaponPainter::Staff(Canvas& c, const ItemMaterial& m, unsigned seed) {
    Rng rng(seed);
    // Only the middle point moves, between x 45 and 51, so the shaft bends a little while its ends
    // stay under the orb and at the foot.
    Shape shaft = Shape::Curve({50, 40}, {48 + rng.Range(-3, 3), 90}, {50, 150}, 4.0f, 5.0f, 12);
    Color wood = m.Rarity >= 3 ? m.Metal.Darkened(0.2f) : Wood(m);
    Brush::Inked(c, shaft, Paint::Linear({44, 0}, {56, 0}, wood.Lightened(0.3f), wood.Darkened(0.35f)), Ink);
    for (float y : {56.0f, 96.0f})
        Brush::Inked(c, Shape::Box(Rect{44, y, 56, y + 6}, 2),
                     Brush::Metal(m.Rarity == 0 ? Palette::SteelDark : m.Trim, {44, 0}, {56, 0}), 1.6f);
    // Claws holding the orb.
    Vec2 orb{50, 24};
    // Grows from 12 at Rarity 0 to 15.6 at Rarity 6; halo, shading and sparkle all scale or follow
    // from it.
    float r = 12 + static_cast<float>(m.Rarity) * 0.6f;
    Shape claws = Shape::Curve({50, 46}, {30, 38}, {36, 12}, 3.6f, 1.8f)
                      .Union(Shape::Curve({50, 46}, {70, 38}, {64, 12}, 3.6f, 1.8f));
    // A second, thinner pair branches outwards from the first and reaches the top of the box.
    if (m.Rarity >= 3)
        claws = claws.Union(Shape::Curve({38, 34}, {20, 22}, {30, 0}, 2.6f, 1.0f))
                    .Union(Shape::Curve({62, 34}, {80, 22}, {70, 0}, 2.6f, 1.0f));
    Color trim = m.Rarity == 0 ? Palette::SteelDark.Lightened(0.2f) : m.Trim;
    // Unlike Aura this has no test for zero: an orb with Glow 0 still gets a halo of size 10 and
    // alpha 0.45.
    c.Glow(Shape::Circle(orb, r), 10 + 14 * m.Glow, m.Gem.WithAlpha(0.45f + 0.3f * m.Glow));
    Brush::Inked(
        c, Shape::Circle(orb, r),
        Paint::Radial(orb - Vec2{4, 4}, r * 1.4f,
                      {{0.0f, Palette::White}, {0.35f, m.Gem.Lightened(0.3f)}, {1.0f, m.Gem.Darkened(0.4f)}}),
        Ink);
    Brush::Sparkle(c, orb + Vec2{-4, -4}, r * 0.7f, Palette::White);
    // The claws come last so that they pass in front of the orb and appear to hold it.
    Brush::Inked(c, claws, Brush::Metal(trim, {30, 0}, {70, 46}), 2.2f);
}

// Takes no seed, so a given material has a single hammer.
void WeaponPainter::Hammer(Canvas& c, const ItemMaterial& m) {
    Shape handle = Shape::Capsule({50, 40}, {50, 132}, 4.5f, 5.5f);
    Brush::Inked(c, handle, Paint::Linear({44, 0}, {56, 0}, Wood(m).Lightened(0.3f), Wood(m).Darkened(0.3f)),
                 Ink);
    Wrap(c, {50, 104}, {50, 130}, 5.5f, m);
    // The two end caps stand 2 units above and below the middle block; the union gives all three
    // one outline and one gradient.
    Shape head = Shape::Box(Rect{20, 18, 80, 46}, 4)
                     .Union(Shape::Box(Rect{16, 16, 30, 48}, 3))
                     .Union(Shape::Box(Rect{70, 16, 84, 48}, 3));
    Brush::Inked(c, head, Brush::Metal(m.Metal, {0, 16}, {0, 48}), Ink);
    // A dark strap over the middle of the head, in line with the handle. Atop leaves the head's
    // alpha alone, and the rim light follows so that it also falls on the strap.
    c.Fill(Shape::Box(Rect{44, 18, 56, 46}, 2), Palette::SteelDark.WithAlpha(0.6f), Blend::Atop);
    Brush::RimLight(c, head, 3.5f);
}

} // namespace GenSprites
