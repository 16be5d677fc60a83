/*
 * Draws the wallet currency icons and the shard icons, and registers a painter for each with the
 * catalog. A currency travels as a number, its index in Names, from Register through ByType to the
 * function that draws it; a shard travels as an id that picks a colour and an emblem. The icons
 * build up from back to front: shadow, ink outline, body, then details. Details often use
 * Blend::Atop, which colours only what is already painted, so the body has to come before them.
 */
#include "CurrencyPainter.hpp"

#include "Brush.hpp"
#include "Motifs.hpp"
#include "Palette.hpp"
#include "SkillIconPainter.hpp"
#include "UnitPainter.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace GenSprites {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// The position in this array is the currency number. TypeOfName returns it and ByType switches on
// it, so the order here and the cases there must change together.
constexpr std::array<const char*, 8> Names = {
    "Gold",      "Diamond",       "ForgeStone",       "SkillStone",
    "UnitStone", "ResearchStone", "DungeonKey_Skill", "DungeonKey_Unit"};

// Call this before the icon is painted. The shape is grown by 3 and moved down by 5, so a blurred
// edge stays visible below the body that covers the rest.
void Shadow(Canvas& c, const Shape& s) {
    c.Soft(s.Offset(3).Translated({0, 5}), 6, Palette::Ink.WithAlpha(0.35f));
}

} // namespace

void CurrencyPainter::Register(SpriteCatalog& catalog) {
    for (int i = 0; i < static_cast<int>(Names.size()); ++i)
        catalog.Add(std::string("Sprites/UIs/Icon/Currency/") + Names[static_cast<std::size_t>(i)], 128, 128,
                    [i](Canvas& c) { ByType(c, i); });
    for (long id : {2000L, 2001L, 2002L, 2003L, 2004L, 2100L, 2101L, 2102L, 2103L, 2200L, 2201L, 2202L, 2300L,
                    2301L, 2400L})
        AddShard(catalog, "Sprites/UIs/Icon/Currency/SkillShard_" + std::to_string(id), false, id);
    for (long id : {3000L, 3001L, 3002L, 3100L, 3101L, 3200L, 3300L, 3400L})
        AddShard(catalog, "Sprites/UIs/Icon/Currency/UnitShard_" + std::to_string(id), true, id);
}

// Compares whole names with their case, so "gold" is not found. Passing the resulting -1 on to
// ByType paints the gold coin.
int CurrencyPainter::TypeOfName(const std::string& name) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (name == Names[i]) return static_cast<int>(i);
    return -1;
}

// The painter captures just the flag and the id. The look or theme is worked out when the painter
// runs, not when the path is registered.
void CurrencyPainter::AddShard(SpriteCatalog& catalog, const std::string& path, bool unit, long id) {
    catalog.Add(path, 128, 128, [unit, id](Canvas& c) {
        if (unit) {
            int look = UnitPainter::LookOfId(id);
            Shard(c, UnitPainter::Theme(look), [look](Canvas& e) {
                e.SetViewAbout({88, 86}, {64, 66}, 0.82f);
                UnitPainter::Figure(e, look);
            });
        } else {
            int theme = SkillIconPainter::ThemeOfId(id);
            Shard(c, SkillIconPainter::ThemeColor(theme), [theme](Canvas& e) {
                e.SetViewAbout({64, 64}, {64, 66}, 0.62f);
                SkillIconPainter::Emblem(e, theme);
            });
        }
    });
}

// Puts an emblem inside a crystal without letting it spill over the rim. The emblem gets a canvas
// of its own, is outlined there, is clipped against the inner face on a second canvas, and only
// then reaches the icon.
void CurrencyPainter::Shard(Canvas& c, Color color, const std::function<void(Canvas&)>& emblem) {
    float s = static_cast<float>(c.Width()) / 128.0f;
    c.SetView(s);
    Shape shard = Shape::Polygon({{64, 6}, {100, 30}, {112, 70}, {86, 120}, {40, 122}, {16, 78}, {26, 32}});
    Shadow(c, shard);
    c.Glow(shard, 8, color.Lightened(0.3f).WithAlpha(0.5f));
    c.Fill(shard.Offset(3.5f), Palette::Ink);
    c.Fill(shard, Paint::Linear({20, 10}, {110, 120}, color.Lightened(0.45f), color.Darkened(0.45f)));
    Canvas layer(c.Width(), c.Height());
    Canvas inner(c.Width(), c.Height());
    emblem(inner);
    // The outline is added while the emblem is alone on its canvas, so it follows the emblem and
    // not the crystal. Its width is multiplied by s to grow with the canvas.
    inner.AddOutline(1.2f * s, Palette::Ink);
    layer.SetView(s);
    // This face, 6 units inside the shard, is all that layer holds when the emblem arrives. Atop
    // therefore cuts the emblem at this edge; drawn straight onto c it could also cover the rim
    // and the ink.
    layer.Fill(shard.Offset(-6), Paint::Radial({60, 56}, 70, color.Lightened(0.15f), color.Darkened(0.55f)));
    layer.Draw(inner, 0, 0, 1.0f, Blend::Atop);
    c.Draw(layer, 0, 0, 1.0f, Blend::Over);
    // Facets catch the light over the emblem.
    c.Fill(Shape::Polygon({{64, 6}, {26, 32}, {44, 44}}), Palette::White.WithAlpha(0.45f), Blend::Atop);
    c.Fill(Shape::Polygon({{64, 6}, {100, 30}, {84, 40}}), Palette::White.WithAlpha(0.25f), Blend::Atop);
    c.Fill(Shape::Polygon({{112, 70}, {86, 120}, {90, 86}}), Palette::Ink.WithAlpha(0.25f), Blend::Atop);
    Brush::Sparkle(c, {40, 28}, 12, Palette::White);
}

// Number 0 and any number outside 1 to 7 fall through to the coin, so an unknown currency still
// gets a picture.
void CurrencyPainter::ByType(Canvas& c, int type) {
    switch (type) {
    case 1: Diamond(c); break;
    case 2: ForgeStone(c); break;
    case 3: RuneStone(c, Color::Hex(0x3F7FE8), 0); break;
    case 4: RuneStone(c, Color::Hex(0x3DBA5C), 1); break;
    case 5: ResearchStone(c); break;
    case 6: Key(c, Palette::SteelLight, Color::Hex(0x3F8BFF)); break;
    case 7: Key(c, Palette::Bronze, Color::Hex(0x45D66A)); break;
    default: Gold(c); break;
    }
}

void CurrencyPainter::Gold(Canvas& c) {
    Vec2 m{64, 60};
    // The edge is the same disc as the face, 7 units lower. The part left showing under the face
    // reads as the thickness of the coin.
    Shape edge = Shape::Circle(m + Vec2{0, 7}, 48);
    Shape face = Shape::Circle(m, 48);
    Shadow(c, edge);
    // Outlining the union puts ink around the whole coin and none between the face and its edge.
    c.Fill(edge.Union(face).Offset(3.5f), Palette::Ink);
    c.Fill(edge, Paint::Linear({16, 0}, {112, 0}, Palette::GoldDark, Palette::Gold.Darkened(0.2f)));
    c.Fill(face, Brush::Metal(Palette::Gold, {20, 14}, {108, 108}));
    Shape rim = Shape::Ring(m, 39, 3);
    c.Fill(rim, Palette::GoldDark.WithAlpha(0.8f));
    c.Fill(Shape::Circle(m, 37), Paint::Linear({30, 24}, {100, 100}, Palette::Gold.Lightened(0.15f),
                                               Palette::Gold.Darkened(0.15f)));
    // The anvil stamped in the middle.
    Shape anvil = Motifs::Anvil(m + Vec2{4, -12}, 52);
    // The light copy lies 1.5 right of and 2 below the dark anvil drawn over it, leaving a bright
    // lower right edge that makes the anvil look pressed in.
    c.Fill(anvil.Translated({1.5f, 2}), Palette::GoldLight.WithAlpha(0.9f));
    c.Fill(anvil, Palette::GoldDark);
    c.Fill(Shape::Ellipse(m + Vec2{-14, -24}, {22, 12}).Rotated(-0.5f, m + Vec2{-14, -24}),
           Palette::White.WithAlpha(0.3f));
    Brush::Sparkle(c, m + Vec2{-26, -28}, 16, Palette::White);
}

void CurrencyPainter::Diamond(Canvas& c) {
    Color cyan = Color::Hex(0x4FE3FF);
    std::vector<Vec2> outline = {{18, 46}, {38, 22}, {90, 22}, {110, 46}, {64, 110}};
    Shape gem = Shape::Polygon(outline);
    Shadow(c, gem);
    c.Glow(gem, 10, cyan.WithAlpha(0.35f));
    c.Fill(gem.Offset(3.5f), Palette::Ink);
    c.Fill(gem, Paint::Linear({20, 20}, {100, 110}, cyan.Lightened(0.4f), Color::Hex(0x1E7FC8)));
    // Crown and pavilion facets.
    auto facet = [&](std::vector<Vec2> pts, float light) {
        // The sign of light chooses the tint and its size the strength: 0.35 lays on white at
        // alpha 0.35, while -0.35 lays on dark blue at alpha 0.35.
        c.Fill(Shape::Polygon(std::move(pts)),
               light > 0 ? Palette::White.WithAlpha(light) : Color::Hex(0x0A3A70).WithAlpha(-light),
               Blend::Atop);
    };
    // The eight facets tile the outline without gaps. Five fill the part above y = 46 and three
    // run from there down to {64, 110}, sharing corners, so moving a point of the outline means
    // moving it here too.
    facet({{38, 22}, {52, 46}, {18, 46}}, 0.35f);
    facet({{38, 22}, {64, 22}, {52, 46}}, 0.55f);
    facet({{64, 22}, {76, 46}, {52, 46}}, 0.2f);
    facet({{64, 22}, {90, 22}, {76, 46}}, 0.4f);
    facet({{90, 22}, {110, 46}, {76, 46}}, -0.2f);
    facet({{18, 46}, {52, 46}, {64, 110}}, 0.15f);
    facet({{52, 46}, {76, 46}, {64, 110}}, 0.3f);
    facet({{76, 46}, {110, 46}, {64, 110}}, -0.35f);
    // A sliver one unit high is stroked to get a straight line where the upper and lower facets
    // meet.
    c.Stroke(Shape::Polygon({{18, 46}, {110, 46}, {110, 47}, {18, 47}}), 1.5f, Palette::White.WithAlpha(0.6f),
             Blend::Atop);
    Brush::Sparkle(c, {44, 32}, 18, Palette::White);
    Brush::Sparkle(c, {86, 70}, 9, Palette::White.WithAlpha(0.8f));
}

void CurrencyPainter::ForgeStone(Canvas& c) {
    Shape rock =
        Shape::Polygon(
            {{24, 58}, {36, 30}, {62, 18}, {90, 26}, {108, 50}, {104, 84}, {82, 106}, {48, 106}, {26, 88}})
            .Offset(2);
    Shadow(c, rock);
    c.Glow(rock, 12, Palette::Ember.WithAlpha(0.35f));
    c.Fill(rock.Offset(3.5f), Palette::Ink);
    c.Fill(rock, Paint::Linear({30, 20}, {100, 106}, Color::Hex(0x5A4650), Color::Hex(0x231820)));
    // The grain is applied before the facets and cracks are painted, so it does not roughen them.
    c.Grain(6, 0.25f, 41);
    // Broad facets of the rough stone.
    c.Fill(Shape::Polygon({{36, 30}, {62, 18}, {66, 46}, {40, 56}}), Palette::White.WithAlpha(0.14f),
           Blend::Atop);
    c.Fill(Shape::Polygon({{66, 46}, {108, 50}, {104, 84}, {74, 76}}), Palette::Ink.WithAlpha(0.25f),
           Blend::Atop);
    // Glowing cracks with a molten heart.
    Shape cracks = Shape::Curve({40, 44}, {58, 56}, {62, 72}, 3.2f, 2.0f)
                       .Union(Shape::Curve({62, 72}, {80, 66}, {96, 58}, 2.6f, 1.0f))
                       .Union(Shape::Curve({62, 72}, {58, 88}, {70, 100}, 2.6f, 1.0f))
                       .Union(Shape::Curve({80, 30}, {74, 46}, {80, 66}, 1.8f, 2.2f));
    // The cracks go from wide to narrow: a glow, the hot colour, then a flame core. The core is
    // inset by 1.2, so it shows in the thicker stretches and thins out towards the tips.
    c.Glow(cracks, 9, Palette::Ember.WithAlpha(0.8f), Blend::Atop);
    c.Fill(cracks, Palette::EmberHot, Blend::Atop);
    c.Fill(cracks.Offset(-1.2f), Palette::Flame, Blend::Atop);
    c.Glow(Shape::Circle({62, 72}, 5), 14, Palette::Flame.WithAlpha(0.9f), Blend::Atop);
}

// Draws both rune stones. The body is shared; the colour and the glyph tell them apart, with glyph
// 0 giving the star and any other value the chevron.
void CurrencyPainter::RuneStone(Canvas& c, Color color, int glyph) {
    Vec2 m{64, 66};
    Shape stone = Shape::Ellipse(m, {44, 40}).SmoothUnion(Shape::Ellipse(m + Vec2{-6, -12}, {36, 32}), 10);
    Shadow(c, stone);
    c.Fill(stone.Offset(3.5f), Palette::Ink);
    c.Fill(stone,
           Paint::Radial(m + Vec2{-14, -20}, 80,
                         {{0.0f, color.Lightened(0.45f)}, {0.45f, color}, {1.0f, color.Darkened(0.55f)}}));
    // The glyph shifts the seed, 17 for the star and 18 for the chevron, so the two stones do not
    // share one grain pattern.
    c.Grain(7, 0.12f, 17 + static_cast<unsigned>(glyph));
    Color glow = color.Lightened(0.7f);
    Shape rune = glyph == 0
                     // A star of four strokes for skills.
                     ? Shape::Capsule(m + Vec2{0, -24}, m + Vec2{0, 24}, 3.5f)
                           .Union(Shape::Capsule(m + Vec2{-16, -8}, m + Vec2{16, 10}, 3.5f))
                           .Union(Shape::Capsule(m + Vec2{16, -8}, m + Vec2{-16, 10}, 3.5f))
                           .Union(Shape::Ring(m + Vec2{0, 1}, 9, 4))
                     // A banner-like chevron with a crossbar for units.
                     : Shape::Capsule(m + Vec2{-16, -20}, m + Vec2{0, -6}, 3.5f)
                           .Union(Shape::Capsule(m + Vec2{16, -20}, m + Vec2{0, -6}, 3.5f))
                           .Union(Shape::Capsule(m + Vec2{0, -6}, m + Vec2{0, 24}, 3.5f))
                           .Union(Shape::Capsule(m + Vec2{-14, 12}, m + Vec2{14, 12}, 3.5f));
    // A dark copy grown by 2.5 goes under the white rune, because the stone itself is light
    // towards its upper left and white alone would fade there.
    c.Fill(rune.Offset(2.5f), color.Darkened(0.6f), Blend::Atop);
    c.Glow(rune, 10, glow.WithAlpha(0.6f), Blend::Atop);
    c.Fill(rune, Palette::White, Blend::Atop);
    c.Fill(Shape::Ellipse(m + Vec2{-18, -26}, {14, 7}).Rotated(-0.5f, m + Vec2{-18, -26}),
           Palette::White.WithAlpha(0.45f), Blend::Atop);
}

void CurrencyPainter::ResearchStone(Canvas& c) {
    Color purple = Color::Hex(0xA45CF0);
    // Builds a crystal standing on the origin, with negative y as up, then tilts it and moves it
    // to its base. It therefore leans about the middle of its foot. For h = 62 and w = 15 the tip
    // is 62 + 18 = 80 above the base, at y = 28.
    auto crystal = [&](Vec2 base, float h, float w, float tilt) {
        std::vector<Vec2> pts = {{-w, 0}, {-w, -h}, {0, -h - w * 1.2f}, {w, -h}, {w, 0}};
        for (Vec2& p : pts) p = base + p.Rotated(tilt);
        return Shape::Polygon(pts);
    };
    Shape a = crystal({64, 108}, 62, 15, 0.0f);
    Shape b = crystal({50, 108}, 38, 12, -0.45f);
    Shape d = crystal({80, 108}, 34, 11, 0.5f);
    Shape all = a.Union(b).Union(d);
    Shadow(c, all);
    c.Glow(all, 12, purple.WithAlpha(0.4f));
    // The two leaning crystals come first and the tall one last, so it overlaps them. Each gets
    // its ink just before its fill, which keeps a dark line between neighbours.
    for (const Shape* s : {&b, &d, &a}) {
        c.Fill(s->Offset(3), Palette::Ink);
        c.Fill(*s, Paint::Linear({40, 30}, {90, 110}, purple.Lightened(0.5f), purple.Darkened(0.45f)));
        // Cutting the crystal along a slightly slanted line through its centre gives one half to
        // lighten, which reads as a second face.
        Shape half = s->Intersect(Shape::HalfPlane(s->Bounds().Center(), {1, 0.15f}));
        c.Fill(half, Palette::White.WithAlpha(0.28f), Blend::Atop);
    }
    // The plinth is painted after the crystals to hide their flat feet.
    c.Fill(Shape::Ellipse({64, 110}, {36, 7}).Offset(2), Palette::Ink);
    c.Fill(Shape::Ellipse({64, 110}, {36, 7}), Color::Hex(0x4A3A5A));
    Brush::Sparkle(c, {58, 40}, 14, Palette::White);
}

// Lays the key out along one 45 degree direction from the centre of the bow. The tip is 84 units
// away, at about {101, 101}, and the teeth are placed by stepping back from it, so changing the
// angle turns the whole key.
void CurrencyPainter::Key(Canvas& c, Color metal, Color gem) {
    const float angle = Pi / 4.0f;
    Vec2 bow{42, 42};
    Vec2 dir = Vec2::FromAngle(angle);
    Vec2 tip = bow + dir * 84;
    Shape ring = Shape::Circle(bow, 27);
    // The shaft starts 20 units from the centre, inside the disc of radius 27, so the union has no
    // gap where they join.
    Shape shaft = Shape::Capsule(bow + dir * 20, tip, 7.5f);
    Vec2 side = dir.Perp();
    Shape teeth = Shape::Capsule(tip - dir * 4, tip - dir * 4 + side * 18, 5.5f)
                      .Union(Shape::Capsule(tip - dir * 20, tip - dir * 20 + side * 13, 5.5f));
    Shape key = ring.Union(shaft).Union(teeth);
    Shadow(c, key);
    c.Fill(key.Offset(3.5f), Palette::Ink);
    Paint metalPaint = Brush::Metal(metal, {10, 10}, {118, 118});
    c.Fill(key, metalPaint);
    Brush::RimLight(c, key, 4, 0.5f, 0.35f);
    c.Fill(Shape::Ring(bow, 19, 3), metal.Darkened(0.45f));
    Brush::Gem(c, bow, 14, gem, 6, 2.5f);
    // Added last, so that the light brightens the gem and the metal around it.
    c.Glow(Shape::Circle(bow, 12), 10, gem.WithAlpha(0.35f), Blend::Add);
}

} // namespace GenSprites
