/*
 * Draws the skill icons and registers them in the sprite catalog. Register adds an entry for each
 * id, whose callback runs Icon, and one more for Tome. Icon paints a coloured card, lets Emblem
 * choose the drawing for the theme on a separate layer, and lays that layer on the card. The theme
 * number links the id list, the colour table and the switch in Emblem, so these must keep the same
 * order. Emblems paint from back to front in a 128-unit square and expect the view to be set
 * already.
 */
#include "SkillIconPainter.hpp"

#include "Brush.hpp"
#include "Figure.hpp"
#include "Motifs.hpp"
#include "Palette.hpp"
#include "Rng.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace GenSprites {

namespace {

using F = GenSprites::Figure;
constexpr float Pi = std::numbers::pi_v<float>;
// The position is the theme number: 2100 stands at index 5 and gets Emblem5. Inserting an id in
// the middle would shift the drawing and colour of all later ones.
constexpr std::array<long, 15> SkillIds = {2000, 2001, 2002, 2003, 2004, 2100, 2101, 2102,
                                           2103, 2200, 2201, 2202, 2300, 2301, 2400};

// The shank narrows from half-width 4 to 3, and the point takes the last 8 units, so length should
// be well above 8. A capsule laid across the start forms the head. The angle is in radians.
Shape Nail(Vec2 head, float length, float angle) {
    Vec2 d = Vec2::FromAngle(angle);
    Vec2 tip = head + d * length;
    Vec2 n = d.Perp();
    return Shape::Polygon(
               {head + n * 4.0f, tip - d * 8.0f + n * 3.0f, tip, tip - d * 8.0f - n * 3.0f, head - n * 4.0f})
        .Union(Shape::Capsule(head + n * 9.0f, head - n * 9.0f, 3.5f));
}

// Spreads the lines evenly across the direction of travel, centred on from: 4 lines with spacing
// 16 sit at -24, -8, 8 and 24. Each trails backwards and thins out. dir should have unit length,
// as it is multiplied by length.
void MotionLines(Canvas& c, Vec2 from, Vec2 dir, int count, float spacing, float length) {
    Vec2 n = dir.Perp();
    for (int i = 0; i < count; ++i) {
        Vec2 a = from + n * (spacing * (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f));
        c.Fill(Shape::Capsule(a, a - dir * length, 2.2f, 0.8f), Palette::White.WithAlpha(0.7f));
    }
}

// Both tongues grow from the same base, and the inner one stops at 65 percent of the height. width
// is the radius at the base, so the flame is about twice that wide. The glow goes first so the
// fills cover its middle.
void Flame(Canvas& c, Vec2 base, float height, float width) {
    Shape outer = Shape::Curve(base, base + Vec2{-width * 0.6f, -height * 0.5f},
                               base + Vec2{width * 0.2f, -height}, width, 1.0f);
    Shape inner = Shape::Curve(base, base + Vec2{-width * 0.3f, -height * 0.35f},
                               base + Vec2{width * 0.1f, -height * 0.65f}, width * 0.55f, 0.5f);
    c.Glow(outer, width, Palette::Ember.WithAlpha(0.5f));
    c.Fill(outer, Palette::Ember);
    c.Fill(inner, Palette::Flame);
}

// w is half the width of the base: with 40 the base is 80 wide, the top 56 and the height 28,
// before the offset adds 2 all round.
void Ingot(Canvas& c, Vec2 m, float w, Color metal, bool spikes) {
    Shape body = Shape::Polygon({m + Vec2{-w, w * 0.35f}, m + Vec2{-w * 0.7f, -w * 0.35f},
                                 m + Vec2{w * 0.7f, -w * 0.35f}, m + Vec2{w, w * 0.35f}})
                     .Offset(2);
    // Spikes go first so that the body, painted next, hides their feet. Their width is fixed at 12
    // units while their height follows w.
    if (spikes)
        for (float t : {-0.6f, 0.0f, 0.6f})
            F::MetalPart(c,
                         Shape::Polygon({m + Vec2{t * w - 6, -w * 0.35f}, m + Vec2{t * w, -w * 0.8f},
                                         m + Vec2{t * w + 6, -w * 0.35f}}),
                         Palette::SteelLight);
    F::MetalPart(c, body, metal);
    // A pale strip along the top face; Atop keeps it on what is already painted.
    c.Fill(Shape::Polygon({m + Vec2{-w * 0.7f, -w * 0.35f}, m + Vec2{w * 0.7f, -w * 0.35f},
                           m + Vec2{w * 0.55f, -w * 0.1f}, m + Vec2{-w * 0.55f, -w * 0.1f}}),
           Palette::White.WithAlpha(0.35f), Blend::Atop);
}

// The handle comes first so that the head covers the place where they join.
void Hammer(Canvas& c, Vec2 center, float size, float angle) {
    Shape handle = Motifs::HammerHandle(center, size, angle);
    Shape head = Motifs::HammerHead(center, size, angle);
    F::Part(c, handle, Palette::Wood, 2.5f, 0);
    F::MetalPart(c, head, Palette::Steel);
}

// The parts are joined before painting so that one outline runs round the whole cloud. It reaches
// 1.4 r to either side of m, and the rounded box fills the gaps along the bottom.
void Cloud(Canvas& c, Vec2 m, float r, Color color) {
    Shape cloud =
        Shape::Circle(m + Vec2{-r * 0.8f, r * 0.15f}, r * 0.6f)
            .Union(Shape::Circle(m + Vec2{0, -r * 0.2f}, r * 0.8f))
            .Union(Shape::Circle(m + Vec2{r * 0.85f, r * 0.2f}, r * 0.55f))
            .Union(Shape::Box(Rect{m.x - r * 1.2f, m.y, m.x + r * 1.3f, m.y + r * 0.7f}, r * 0.35f));
    F::Part(c, cloud, color, 2.5f, 4);
}

void Emblem0(Canvas& c) // Iron Nails
{
    for (int i = 0; i < 3; ++i) {
        // The heads step down to the right: (30, 38), (40, 60) and (50, 82).
        Vec2 head{30.0f + 10.0f * i, 38.0f + 22.0f * i};
        // This direction lies close to the nails' angle of -0.6 radians, so the lines trail behind
        // the heads.
        MotionLines(c, head + Vec2{-6, 4}, Vec2{0.8f, -0.6f}.Normalized(), 2, 8, 16);
        F::MetalPart(c, Nail(head, 62, -0.6f), Palette::SteelLight);
    }
}

void Emblem1(Canvas& c) // Rivet Barrage
{
    for (int i = 0; i < 4; ++i) {
        // The rivets climb from (28, 88) to (100, 40).
        Vec2 p{28.0f + 24.0f * i, 88.0f - 16.0f * i};
        // The half plane cuts the ellipse 2 units below its centre, leaving a dome; the small box
        // beneath is the shank.
        Shape rivet = Shape::Ellipse(p, {12, 9})
                          .Intersect(Shape::HalfPlane(p + Vec2{0, 2}, {0, 1}))
                          .Union(Shape::Box(Rect{p.x - 4, p.y, p.x + 4, p.y + 10}, 1));
        c.Glow(rivet, 8, Palette::Ember.WithAlpha(0.7f));
        Brush::Inked(c, rivet, Paint::Radial(p - Vec2{3, 4}, 14, Palette::Flame, Palette::EmberDeep), 2.5f);
    }
}

void Emblem2(Canvas& c) // Falling Anvil
{
    MotionLines(c, {64, 28}, {0, 1}, 4, 16, 20);
    Shape anvil = Motifs::Anvil({66, 40}, 88);
    F::MetalPart(c, anvil, Palette::SteelDark.Lightened(0.15f));
    for (int i = 0; i < 5; ++i) {
        // Runs from half a turn to a full turn in steps of an eighth, fanning the five sparks over
        // the upper half only.
        float a = Pi + static_cast<float>(i) * Pi / 4.0f;
        Vec2 p = Vec2{64, 100} + Vec2::FromAngle(a, 38);
        c.Fill(Shape::Capsule(Vec2{64, 100} + Vec2::FromAngle(a, 26), p, 3, 1), Palette::GoldLight);
    }
    c.Fill(Shape::Ellipse({64, 106}, {44, 7}), Palette::Ink.WithAlpha(0.4f));
}

void Emblem3(Canvas& c) // Ember Darts
{
    for (int i = 0; i < 3; ++i) {
        Vec2 a{24.0f + 8.0f * i, 50.0f + 20.0f * i};
        Vec2 d = Vec2{1, -0.35f}.Normalized();
        Vec2 b = a + d * 70.0f;
        c.Glow(Shape::Capsule(a, b, 4), 8, Palette::Ember.WithAlpha(0.6f));
        // The shaft stops 10 units before the tip and the arrowhead starts 14 before it, so they
        // overlap by 4 and no gap shows.
        Brush::Inked(c, Shape::Capsule(a, b - d * 10.0f, 3.5f, 2.5f), Palette::EmberHot, 2);
        Brush::Inked(c, Shape::Polygon({b, b - d * 14.0f + d.Perp() * 6.0f, b - d * 14.0f - d.Perp() * 6.0f}),
                     Palette::Flame, 2);
        Flame(c, a + Vec2{-2, 4}, 18, 6);
    }
}

void Emblem4(Canvas& c) // Slag Bombs
{
    Vec2 m{60, 74};
    Color slag = Color::Hex(0x6A9A3A);
    Shape bomb = Shape::Circle(m, 32);
    // The gradient centre is shifted up and left of the ball's centre to make it look round.
    Brush::Inked(c, bomb, Paint::Radial(m - Vec2{10, 12}, 46, Color::Hex(0x6A6470), Color::Hex(0x1E1A22)), 3);
    Shape drip = Shape::Ellipse(m + Vec2{0, -18}, {24, 12})
                     .Union(Shape::Capsule(m + Vec2{-14, -14}, m + Vec2{-16, 6}, 5))
                     .Union(Shape::Capsule(m + Vec2{10, -14}, m + Vec2{12, 0}, 4));
    // Cut to the ball's outline, since the runs and the flat cap could otherwise hang over its
    // edge.
    c.Fill(drip.Intersect(bomb), slag.Lightened(0.2f), Blend::Atop);
    c.Glow(drip.Intersect(bomb), 6, slag.WithAlpha(0.6f), Blend::Atop);
    // The pivot is the middle of this box, so the turn tilts the cap without moving it.
    F::MetalPart(
        c, Shape::Box(Rect{m.x + 14, m.y - 40, m.x + 30, m.y - 26}, 3).Rotated(0.7f, {m.x + 22, m.y - 33}),
        Palette::Steel);
    c.Fill(Shape::Curve({m.x + 26, m.y - 40}, {m.x + 34, m.y - 56}, {m.x + 46, m.y - 52}, 2.5f, 2.0f),
           Palette::Parchment);
    Brush::Sparkle(c, {m.x + 48, m.y - 54}, 14, Palette::Lightning);
    for (Vec2 p : {Vec2{96, 96}, Vec2{104, 80}, Vec2{90, 110}})
        c.Fill(Shape::Circle(p, 4), slag.Lightened(0.3f));
}

void Emblem5(Canvas& c) // Ember Rain
{
    Cloud(c, {64, 42}, 30, Color::Hex(0x4A3A48));
    // The fixed seed makes every run draw the same rain. Only the height varies, from 76 to 106;
    // the columns stay 11 units apart.
    Rng rng(3);
    for (int i = 0; i < 7; ++i) {
        Vec2 p{30.0f + 11.0f * i, 76.0f + rng.Range(0, 30)};
        c.Glow(Shape::Circle(p, 3), 8, Palette::Ember.WithAlpha(0.8f));
        // The tail points up and slightly left, so the drop seems to fall towards the right.
        c.Fill(Shape::Capsule(p, p + Vec2{-4, -14}, 3.5f, 1), Palette::EmberHot);
        c.Fill(Shape::Circle(p, 2.5f), Palette::Flame);
    }
}

void Emblem6(Canvas& c) // Bellows Gust
{
    Shape bellows = Shape::Polygon({{18, 56}, {62, 42}, {62, 90}, {18, 76}}).Offset(4);
    F::Part(c, bellows, Palette::Leather);
    for (float x : {30.0f, 42.0f, 54.0f})
        c.Fill(Shape::Capsule({x, 50}, {x, 82}, 1.5f), Palette::LeatherDark, Blend::Atop);
    F::MetalPart(c, Shape::Polygon({{62, 58}, {78, 62}, {78, 70}, {62, 74}}).Offset(2), Palette::Bronze);
    for (int i = 0; i < 3; ++i) {
        float y = 46.0f + 20.0f * i;
        Shape gust = Shape::Curve({82, y + 10}, {100, y - 4}, {112, y + 8}, 4, 1.5f);
        // The same curve grown by 2 lies underneath as a dark outline for the white gust.
        c.Fill(gust.Offset(2), Color::Hex(0x2A6A8A));
        c.Fill(gust, Palette::White);
    }
}

void Emblem7(Canvas& c) // Slag Cauldron
{
    Color brew = Color::Hex(0xA35CF0);
    // Keeps the part of the ellipse below y 62. The rim is centred on the same height and hides
    // the straight cut.
    Shape pot = Shape::Ellipse({64, 76}, {36, 32}).Intersect(Shape::HalfPlane({0, 62}, {0, -1}));
    // The feet are painted before the pot so that it covers their upper ends.
    F::MetalPart(c, Shape::Capsule({40, 108}, {36, 118}, 4).Union(Shape::Capsule({88, 108}, {92, 118}, 4)),
                 Palette::Iron.Lightened(0.2f));
    F::MetalPart(c, pot, Palette::Iron.Lightened(0.25f));
    Shape rim = Shape::Ellipse({64, 62}, {38, 9});
    F::MetalPart(c, rim, Palette::SteelDark);
    // Smaller than the rim by 7 and 3 units, which leaves a metal edge visible around the liquid.
    c.Fill(Shape::Ellipse({64, 62}, {31, 6}), brew);
    c.Glow(Shape::Ellipse({64, 62}, {31, 6}), 10, brew.WithAlpha(0.6f));
    for (Vec2 p : {Vec2{52, 46}, Vec2{70, 38}, Vec2{80, 50}})
        Brush::Inked(c, Shape::Circle(p, 5), brew.Lightened(0.3f), 2);
    Flame(c, {50, 122}, 16, 6);
    Flame(c, {78, 122}, 18, 6);
}

void Emblem8(Canvas& c) // Iron Ingot Drop
{
    MotionLines(c, {64, 24}, {0, 1}, 3, 22, 18);
    Ingot(c, {64, 62}, 40, Palette::Steel, false);
    // The sparkles stand at x 40, 64 and 88, with the middle one 6 units lower to suggest a curve.
    for (int i = 0; i < 3; ++i)
        Brush::Sparkle(c, Vec2{40.0f + 24.0f * i, 102 + (i == 1 ? 6.0f : 0.0f)}, 11, Palette::Lightning);
}

void Emblem9(Canvas& c) // Whirling Blades
{
    Vec2 m{64, 64};
    for (int i = 0; i < 4; ++i) {
        // Quarter turns plus a small tilt. The control and end points lie at growing angles, which
        // bends each blade in the direction of the spin.
        float a = static_cast<float>(i) * Pi / 2.0f + 0.3f;
        Shape blade = Shape::Curve(m + Vec2::FromAngle(a, 10), m + Vec2::FromAngle(a + 0.5f, 40),
                                   m + Vec2::FromAngle(a + 1.1f, 50), 9, 1.5f);
        F::MetalPart(c, blade, Palette::SteelLight);
    }
    // Covers the inner ends of the blades, which start 10 units from the middle, inside this disc
    // of radius 12.
    F::MetalPart(c, Shape::Circle(m, 12), Palette::Gold);
    // The half plane through the centre reduces the circle to an arc on the upper left.
    c.Stroke(Shape::Circle(m, 54).Intersect(Shape::HalfPlane(m, {1, 1})), 3, Palette::White.WithAlpha(0.6f));
}

void Emblem10(Canvas& c) // Quench Surge
{
    Color water = Color::Hex(0x3FA8F0);
    // One closed outline that rises to the crest and curls back underneath it; the offset of 3
    // rounds its corners.
    Shape wave = Shape::Polygon({{10, 110},
                                 {20, 70},
                                 {44, 40},
                                 {76, 30},
                                 {104, 42},
                                 {90, 50},
                                 {72, 48},
                                 {58, 62},
                                 {70, 76},
                                 {96, 76},
                                 {118, 110}})
                     .Offset(3);
    Brush::Inked(c, wave, Paint::Linear({0, 30}, {0, 110}, water.Lightened(0.4f), water.Darkened(0.3f)), 3);
    c.Fill(Shape::Curve({30, 70}, {48, 48}, {80, 38}, 3, 1.5f), Palette::White.WithAlpha(0.8f), Blend::Atop);
    for (Vec2 p : {Vec2{104, 30}, Vec2{112, 50}, Vec2{96, 18}})
        Brush::Inked(c, Shape::Circle(p, 5), water.Lightened(0.3f), 2);
    c.Soft(Shape::Circle({40, 30}, 12).Union(Shape::Circle({28, 40}, 9)), 10, Palette::White.WithAlpha(0.6f));
}

void Emblem11(Canvas& c) // Spiked Ingots
{
    Ingot(c, {50, 86}, 30, Palette::SteelDark.Lightened(0.2f), true);
    // Painted second, so it covers the lower ingot where the two overlap.
    Ingot(c, {84, 56}, 26, Palette::Steel, true);
}

void Emblem12(Canvas& c) // Orbiting Hammers
{
    Vec2 m{64, 64};
    c.Stroke(Shape::Ellipse(m, {46, 46}), 3, Palette::GoldLight.WithAlpha(0.7f));
    c.Glow(Shape::Circle(m, 8), 20, Palette::Gold.WithAlpha(0.6f));
    for (int i = 0; i < 3; ++i) {
        // Thirds of a turn, beginning a quarter turn back from angle 0. The hammer's own angle
        // adds that quarter again, so each one turns with its place on the orbit.
        float a = static_cast<float>(i) * 2.0f * Pi / 3.0f - Pi / 2.0f;
        Hammer(c, m + Vec2::FromAngle(a, 40), 34, a + Pi / 2.0f);
    }
}

void Emblem13(Canvas& c) // Furnace Smoke
{
    Color smoke = Color::Hex(0x6A5A80);
    Cloud(c, {50, 80}, 26, smoke);
    Cloud(c, {80, 50}, 22, smoke.Lightened(0.15f));
    // Eyes and mouth come after both clouds so that the second one cannot cover the face on the
    // first.
    F::GlowEye(c, {44, 82}, 4, Color::Hex(0xC86AFF));
    F::GlowEye(c, {60, 82}, 3.6f, Color::Hex(0xC86AFF));
    c.Fill(Shape::Capsule({38, 94}, {64, 98}, 1.8f), Palette::Ink.WithAlpha(0.7f));
}

void Emblem14(Canvas& c) // Molten Beam
{
    Shape crucible = Shape::Polygon({{14, 78}, {50, 70}, {56, 102}, {24, 108}}).Offset(4);
    // The beam widens from radius 10 to 14, and the white core below widens from 4 to 6 along the
    // same line.
    Shape beam = Shape::Capsule({46, 80}, {122, 46}, 10, 14);
    c.Glow(beam, 14, Palette::Ember.WithAlpha(0.8f));
    c.Fill(beam, Palette::EmberHot);
    c.Fill(Shape::Capsule({46, 80}, {122, 46}, 4, 6), Palette::White);
    // Painted after the beam so that it hides the beam's round starting end.
    F::MetalPart(c, crucible, Palette::SteelDark);
    c.Fill(Shape::Ellipse({32, 74}, {18, 5}).Rotated(-0.22f, {32, 74}), Palette::Flame);
}

} // namespace

// A listed id gives its index. Any other id still gets a repeatable theme from its remainder: 3007
// gives 7.
int SkillIconPainter::ThemeOfId(long skillId) {
    for (std::size_t i = 0; i < SkillIds.size(); ++i)
        if (SkillIds[i] == skillId) return static_cast<int>(i);
    // The remainder of a negative number would be negative, and so no valid theme.
    long v = skillId < 0 ? -skillId : skillId;
    return static_cast<int>(v % static_cast<long>(SkillIds.size()));
}

Color SkillIconPainter::ThemeColor(int theme) {
    static constexpr std::array<Color, 15> colors = {
        Color::Hex(0x5A6E8A), Color::Hex(0xB8402A), Color::Hex(0x4A5A7A), Color::Hex(0xD0602A),
        Color::Hex(0x5A7A3A), Color::Hex(0xA83A2A), Color::Hex(0x3A8AB0), Color::Hex(0x6A3AA0),
        Color::Hex(0x5A5A6A), Color::Hex(0x4A7A9A), Color::Hex(0x2A6AC0), Color::Hex(0x6A5A4A),
        Color::Hex(0xC09030), Color::Hex(0x4A3A6A), Color::Hex(0xE06A1A),
    };
    // Folds any number into 0 to 14, negative ones included: -1 becomes 14. Emblem uses the same
    // formula, so colour and drawing stay paired.
    return colors[static_cast<std::size_t>(((theme % 15) + 15) % 15)];
}

void SkillIconPainter::Register(SpriteCatalog& catalog) {
    for (std::size_t i = 0; i < SkillIds.size(); ++i) {
        int theme = static_cast<int>(i);
        // theme is captured by value, so the callback does not depend on the loop variable.
        catalog.Add("Sprites/UIs/Icon/Skill/" + std::to_string(SkillIds[i]), 128, 128,
                    [theme](Canvas& c) { Icon(c, theme); });
    }
    // The bare path, without an id, gets the general book picture.
    catalog.Add("Sprites/UIs/Icon/Skill", 128, 128, Tome);
}

void SkillIconPainter::Emblem(Canvas& c, int theme) {
    switch (((theme % 15) + 15) % 15) {
    case 0: Emblem0(c); break;
    case 1: Emblem1(c); break;
    case 2: Emblem2(c); break;
    case 3: Emblem3(c); break;
    case 4: Emblem4(c); break;
    case 5: Emblem5(c); break;
    case 6: Emblem6(c); break;
    case 7: Emblem7(c); break;
    case 8: Emblem8(c); break;
    case 9: Emblem9(c); break;
    case 10: Emblem10(c); break;
    case 11: Emblem11(c); break;
    case 12: Emblem12(c); break;
    case 13: Emblem13(c); break;
    // After the folding only 14 is left for this case.
    default: Emblem14(c); break;
    }
}

void SkillIconPainter::Icon(Canvas& c, int theme) {
    float s = static_cast<float>(c.Width()) / 128.0f;
    c.SetView(s);
    Color color = ThemeColor(theme);
    Shape card = Shape::Box(Rect{3, 3, 125, 125}, 18);
    c.Fill(card.Offset(2), Palette::Ink);
    c.Fill(card, Paint::Radial({64, 56}, 96,
                               {{0.0f, color.Lightened(0.3f)},
                                {0.6f, color.Darkened(0.25f)},
                                {1.0f, color.Darkened(0.65f)}}));
    c.Fill(Shape::Circle({64, 60}, 46), Palette::White.WithAlpha(0.08f));
    // The emblem gets its own layer so that the outline and shadow follow its silhouette and not
    // the card's.
    Canvas layer(c.Width(), c.Height());
    // Shrinks the drawing to 92 percent about the centre, leaving a margin on the card.
    layer.SetViewAbout({64, 64}, {64 * s, 64 * s}, s * 0.92f);
    Emblem(layer, theme);
    // These effects are sized in pixels, hence the factor s; it keeps their proportions on
    // canvases of other sizes.
    layer.AddOutline(1.2f * s, Palette::Ink);
    layer.AddDropShadow(0, static_cast<int>(3 * s), 3 * s, Palette::Ink.WithAlpha(0.4f));
    c.Draw(layer, 0, 0);
    // Clears whatever spilled past the rounded card. The outer box reaches beyond the canvas so
    // that its own edge cannot leave a soft border.
    c.Fill(Shape::Box(Rect{-10, -10, 140, 140}).Subtract(card), Palette::White, Blend::Erase);
    // The frame comes after the clearing, which would otherwise remove the outer half of its
    // width.
    c.Stroke(card, 3, color.Lightened(0.55f).WithAlpha(0.85f));
    // The card minus a copy moved down by 4 leaves a thin strip along the top edge, used as a
    // highlight.
    c.Fill(card.Subtract(card.Translated({0, 4})), Palette::White.WithAlpha(0.3f), Blend::Atop);
}

void SkillIconPainter::Tome(Canvas& c) {
    float s = static_cast<float>(c.Width()) / 128.0f;
    c.SetView(s);
    Color cover = Color::Hex(0x6A3AA0);
    c.Glow(Shape::Circle({64, 64}, 30), 30, Color::Hex(0xC88AFF).WithAlpha(0.5f));
    Shape book = Shape::Box(Rect{24, 22, 104, 108}, 8);
    // The pages are the cover's size but sit 4 units right and down, so they show along two sides
    // once the cover is painted over them.
    F::Part(c, Shape::Box(Rect{28, 26, 108, 112}, 8), Palette::Parchment, 3, 0);
    F::Part(c, book, cover, 3, 5);
    // The spine shares the cover's left edge and full height, and so has to follow it.
    F::MetalPart(c, Shape::Box(Rect{24, 22, 36, 108}, 4), Palette::Gold);
    Brush::Gem(c, {70, 64}, 14, Color::Hex(0xC88AFF), 6, 2.5f);
    for (Vec2 p : {Vec2{44, 32}, Vec2{96, 32}, Vec2{44, 98}, Vec2{96, 98}})
        F::MetalPart(c, Shape::Circle(p, 4), Palette::Gold);
}

} // namespace GenSprites
