/*
 * Paints projectiles, status marks, hit effects, the parts of the health bar and the boss icon,
 * each as a function that draws on a canvas it is given. Projectiles() ties names to sizes and
 * painters. Register adds that whole table along with a set of fixed paths, while AddProjectile
 * resolves a single path and can fall back on the words in an enemy attack's name. Painters set
 * the view before drawing, which lets one drawing serve several canvas sizes. Later layers cover
 * earlier ones, and details drawn with Blend::Atop need their shape to be there first.
 */
#include "EffectPainter.hpp"

#include "Brush.hpp"
#include "Figure.hpp"
#include "ItemMaterial.hpp"
#include "Motifs.hpp"
#include "Palette.hpp"
#include "Rng.hpp"
#include "SkillIconPainter.hpp"
#include "WeaponPainter.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace GenSprites {

namespace {

using F = GenSprites::Figure;
using Painter = std::function<void(Canvas&)>;
constexpr float Pi = std::numbers::pi_v<float>;

// The size is what the catalog is told to register. Painters read the real width from the canvas
// instead, so one painter can appear in several entries with different sizes.
struct Picture {
    int Width;
    int Height;
    Painter Paint;
};

// Design units equal pixels at the listed size; every painter below draws in its own box.
void Scaled(Canvas& c, float designWidth) { c.SetView(static_cast<float>(c.Width()) / designWidth); }

// Layers three bands around y = 24, each narrower and brighter than the one before: a wide soft
// colour, a tighter core and a hard white centre.
void Beam(Canvas& c, Color color, Color core) {
    Scaled(c, 128);
    // Tiles along x: flat ends, soft top and bottom.
    c.Soft(Shape::Box(Rect{-4, 8, 132, 40}), 14, color.WithAlpha(0.6f));
    // The boxes run from -4 to 132 on a 128-unit picture, so their side edges lie outside it.
    // Without that overlap a soft end would show as a seam between tiles.
    c.Soft(Shape::Box(Rect{-4, 16, 132, 32}), 6, core);
    c.Fill(Shape::Box(Rect{-4, 21, 132, 27}), Palette::White.WithAlpha(0.9f));
}

// Stacks five flat rings into a funnel. From the top ring to the bottom one y goes from 20 to 76
// and the half width from 34 down to 14, while the centre swings 4 units left and right to suggest
// spin.
void Whirl(Canvas& c, Color color) {
    Scaled(c, 96);
    for (int i = 0; i < 5; ++i) {
        float y = 20.0f + 14.0f * i;
        float w = 34.0f - 5.0f * i;
        Shape band = Shape::Ellipse({48.0f + (i % 2 ? 4.0f : -4.0f), y}, {w, 6}).Outline(3.5f);
        c.Fill(band, color.Lightened(0.2f * static_cast<float>(i % 2)).WithAlpha(0.9f));
    }
    c.Soft(Shape::Ellipse({48, 50}, {30, 36}), 20, color.WithAlpha(0.25f));
}

void Bolt(Canvas& c, Color color) {
    Scaled(c, 128);
    // The zigzag starts and ends at y = 24 on the left and right borders, so copies laid end to
    // end join up. Keep both heights equal when changing the points.
    std::vector<Vec2> pts = {{0, 24}, {30, 16}, {26, 26}, {64, 14}, {58, 26}, {98, 18}, {92, 28}, {128, 24}};
    Shape path = Shape::Capsule(pts[0], pts[1], 3);
    // The first segment is built before the loop, so this starts at the second point. Eight points
    // give seven capsules, joined into one shape so that the glow does not pile up at the bends.
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) path = path.Union(Shape::Capsule(pts[i], pts[i + 1], 3));
    c.Glow(path, 12, color.WithAlpha(0.7f));
    c.Fill(path, Palette::White);
}

// Scatters six shaded discs from a seeded generator. The same seed gives the same cloud on each
// run, and adding or reordering draws from rng changes the pictures of all its callers.
void Puff(Canvas& c, Color color, unsigned seed) {
    Scaled(c, 128);
    Rng rng(seed);
    for (int i = 0; i < 6; ++i) {
        Vec2 p{rng.Range(36, 92), rng.Range(40, 88)};
        float r = rng.Range(18, 30);
        // Each disc first lays down a darker one that is 2 units larger. Since this happens inside
        // the loop, later discs also stand out with a dark rim against earlier ones.
        c.Fill(Shape::Circle(p, r).Offset(2), color.Darkened(0.5f).WithAlpha(0.8f));
        c.Fill(Shape::Circle(p, r), Paint::Radial(p - Vec2{r * 0.3f, r * 0.4f}, r * 1.3f,
                                                  color.Lightened(0.25f), color.Darkened(0.15f)));
    }
}

// Leaves the view at 128 design units across, which Quake relies on when it adds rocks afterwards.
void Ring(Canvas& c, Color color) {
    Scaled(c, 128);
    Shape ring = Shape::Ring({64, 64}, 52, 10);
    c.Glow(ring, 12, color.WithAlpha(0.6f));
    c.Fill(ring, Paint::Radial({64, 64}, 60, Palette::White, color));
    c.Soft(Shape::Circle({64, 64}, 46), 20, color.WithAlpha(0.2f));
}

// Turns a skill emblem into a projectile. It is drawn on a separate canvas so that the outline
// hugs the emblem alone. The view puts the emblem's {64, 64} at the middle of the canvas: at 96
// pixels wide, s is 0.75 and the middle is {48, 48}. An inset below 1 leaves a margin.
void Object(Canvas& c, int theme, float inset = 0.9f) {
    float s = static_cast<float>(c.Width()) / 128.0f;
    Canvas layer(c.Width(), c.Height());
    layer.SetViewAbout(
        {64, 64}, {static_cast<float>(c.Width()) * 0.5f, static_cast<float>(c.Height()) * 0.5f}, s * inset);
    SkillIconPainter::Emblem(layer, theme);
    layer.AddOutline(1.2f * s, Palette::Ink);
    c.Draw(layer, 0, 0);
}

void Nail(Canvas& c) {
    Scaled(c, 96);
    // The head is a short upright bar at the left and the point lies at x = 94, so the nail flies
    // towards +x.
    Shape nail = Shape::Polygon({{10, 12}, {80, 13}, {94, 16}, {80, 19}, {10, 20}})
                     .Union(Shape::Capsule({10, 4}, {10, 28}, 4));
    F::MetalPart(c, nail, Palette::SteelLight);
}

void Dart(Canvas& c) {
    Scaled(c, 96);
    c.Glow(Shape::Capsule({10, 16}, {80, 16}, 3), 8, Palette::Ember.WithAlpha(0.7f));
    Brush::Inked(c, Shape::Capsule({14, 16}, {78, 16}, 3.5f, 2.5f), Palette::EmberHot, 2);
    Brush::Inked(c, Shape::Polygon({{94, 16}, {76, 8}, {76, 24}}), Palette::Flame, 2);
    // Drawn last as a tail that narrows towards the left border, behind the direction of flight.
    c.Fill(Shape::Curve({16, 16}, {6, 10}, {0, 16}, 6, 1), Palette::Ember);
}

void Rivet(Canvas& c) { EffectPainter::Comet(c, Palette::Ember, Palette::Flame); }

// Places four curved blades a quarter turn apart. Each sweeps about 1.1 radians as it goes from
// radius 8 out to 42, which gives the wheel its sense of rotation.
void Blade(Canvas& c) {
    Scaled(c, 96);
    Vec2 m{48, 48};
    for (int i = 0; i < 4; ++i) {
        float a = static_cast<float>(i) * Pi / 2.0f;
        F::MetalPart(c,
                     Shape::Curve(m + Vec2::FromAngle(a, 8), m + Vec2::FromAngle(a + 0.5f, 30),
                                  m + Vec2::FromAngle(a + 1.1f, 42), 8, 1.5f),
                     Palette::SteelLight);
    }
    // The hub has radius 9 and the blades begin at radius 8, so it has to come after them to cover
    // their roots.
    F::MetalPart(c, Shape::Circle(m, 9), Palette::Gold);
}

void ThrownHammer(Canvas& c) {
    float s = static_cast<float>(c.Width()) / 64.0f;
    // The view is turned by 45 degrees and scaled so that {50, 80} of the weapon drawing lands in
    // the middle of the canvas. WeaponPainter then draws as usual and needs to know nothing about
    // the tilt.
    c.SetViewAbout({50, 80}, {32 * s, 32 * s}, 0.36f * s, Pi / 4.0f);
    WeaponPainter::Draw(c, WeaponPainter::Kind::Hammer, ItemMaterial::ForRarity(0, 1), 1);
}

void Bee(Canvas& c) {
    Scaled(c, 64);
    // The wings go first so that the body overlaps their lower ends.
    c.Fill(Shape::Ellipse({28, 18}, {10, 7}), Palette::White.WithAlpha(0.75f));
    c.Fill(Shape::Ellipse({38, 20}, {8, 6}), Palette::White.WithAlpha(0.6f));
    Shape body = Shape::Ellipse({32, 34}, {18, 11});
    F::MetalPart(c, body, Color::Hex(0xD2A040));
    // The stripes are taller than the body and are cut to it by the intersection, so they follow
    // its curve at the top and bottom.
    for (float x : {26.0f, 34.0f})
        c.Fill(Shape::Box(Rect{x - 2, 20, x + 2, 48}).Intersect(body), Palette::Ink, Blend::Atop);
    F::GlowEye(c, {46, 32}, 3, Color::Hex(0x7FF3FF));
    F::Part(c, Shape::Polygon({{12, 32}, {4, 34}, {12, 37}}), Palette::SteelDark, 1.2f, 0);
}

void Snowball(Canvas& c) {
    Scaled(c, 64);
    c.Glow(Shape::Circle({34, 32}, 16), 10, Palette::Ice.WithAlpha(0.6f));
    Brush::Inked(c, Shape::Circle({34, 32}, 18), Paint::Radial({28, 26}, 24, Palette::White, Palette::Ice),
                 2.5f);
    Brush::Gem(c, {40, 28}, 7, Palette::Ice, 4, 1.5f);
    // A soft white streak on the left, laid over the edge of the ball, suggests snow coming off
    // behind it.
    c.Soft(Shape::Capsule({4, 32}, {18, 32}, 5), 6, Palette::White.WithAlpha(0.6f));
}

void Flare(Canvas& c) {
    Scaled(c, 96);
    Vec2 m{48, 48};
    c.Glow(Shape::Circle(m, 10), 36, Palette::Holy.WithAlpha(0.7f));
    // The paint fades from white in the middle to a faint gold at radius 40, the tips of the star,
    // so the rays seem to dissolve instead of ending sharply.
    c.Fill(Shape::Star(m, 8, 40, 12),
           Paint::Radial(m, 40, Palette::White, Palette::GoldLight.WithAlpha(0.2f)));
    c.Fill(Shape::Circle(m, 10), Palette::White);
}

void Claw(Canvas& c) {
    Scaled(c, 96);
    for (int i = 0; i < 3; ++i) {
        // The three slashes are the same curve at y = 28, 48 and 68.
        float y = 28.0f + 20.0f * i;
        Shape slash = Shape::Curve({10, y + 12}, {50, y - 14}, {90, y + 4}, 1, 5);
        c.Glow(slash, 6, Palette::Blood.WithAlpha(0.7f));
        c.Fill(slash, Palette::White);
    }
}

void Scrap(Canvas& c) {
    Scaled(c, 64);
    Shape scrap = Shape::Polygon({{14, 30}, {34, 14}, {54, 24}, {48, 48}, {24, 50}}).Offset(2);
    F::MetalPart(c, scrap, Color::Hex(0x9A7A5A));
    c.Fill(Shape::Circle({34, 32}, 4), Palette::Ink);
    c.Soft(Shape::Circle({22, 24}, 5), 5, Color::Hex(0xB4572A).WithAlpha(0.8f), Blend::Atop);
}

void SteelBolt(Canvas& c) {
    Scaled(c, 96);
    Shape shaft = Shape::Capsule({14, 24}, {76, 24}, 3);
    F::Part(c, shaft, Palette::Wood, 2, 0);
    F::MetalPart(c, Shape::Polygon({{92, 24}, {74, 16}, {74, 32}}), Palette::SteelLight);
    F::Part(c, Shape::Polygon({{12, 24}, {26, 16}, {26, 32}}), Palette::Blood, 1.5f, 0);
}

void Fist(Canvas& c) {
    Scaled(c, 96);
    c.Soft(Shape::Capsule({6, 48}, {40, 48}, 10), 16, Palette::SteelLight.WithAlpha(0.5f));
    Shape fist = Shape::Box(Rect{36, 26, 80, 70}, 12);
    Shape cuff = Shape::Box(Rect{20, 32, 42, 64}, 5);
    // The cuff comes before the fist, which covers their overlap between x = 36 and 42.
    F::MetalPart(c, cuff, Palette::SteelDark);
    F::MetalPart(c, fist, Palette::Steel);
    for (float y : {36.0f, 48.0f, 60.0f})
        c.Fill(Shape::Capsule({66, y}, {80, y}, 1.4f), Palette::Ink.WithAlpha(0.6f), Blend::Atop);
}

// Draws both jaws with one loop by mirroring about y = 48. A side of -1 is the upper jaw and 1 the
// lower.
void Bite(Canvas& c, Color tone) {
    Scaled(c, 96);
    for (int side = -1; side <= 1; side += 2) {
        Shape jaw =
            Shape::Curve({20, 48.0f + side * 26}, {70, 48.0f + side * 30}, {86, 48.0f + side * 4}, 6, 2);
        F::Part(c, jaw, tone, 2.5f, 0);
        for (int i = 0; i < 3; ++i) {
            float x = 40.0f + 14.0f * i;
            // Teeth sit on the jaw and point inwards. For the first pair the roots are at y = 26
            // and 70 and the tips at 38 and 58. The roots move 4 units inwards per tooth, and even
            // the last tips, at 46 and 50, do not cross the middle.
            float y = 48.0f + side * (22.0f - 4.0f * i);
            F::Part(c, Shape::Polygon({{x - 4, y}, {x + 4, y}, {x, y - side * 12.0f}}), Palette::Parchment,
                    1.5f, 0);
        }
    }
}

void Quake(Canvas& c, Color tone, bool rocks) {
    // Ring also sets the view, so the rocks below are placed in the same 128 units, 40 to 58 from
    // the centre and thus on or near the ring.
    Ring(c, tone);
    if (!rocks) return;
    Rng rng(13);
    for (int i = 0; i < 7; ++i) {
        Vec2 p = Vec2{64, 64} + Vec2::FromAngle(rng.Range(0, 6.28f), rng.Range(40, 58));
        F::Part(c, Shape::RegularPolygon(p, 5, rng.Range(5, 9), rng.Range(0, 3)), Color::Hex(0x6A6270), 2.0f,
                0);
    }
}

// An enemy attack that only has a name: pick the picture by the words in it.
Painter EnemyByWords(const std::string& name) {
    // Lowers the ASCII letters of the name before searching, so the words passed in must be lower
    // case themselves.
    auto has = [&](const char* word) {
        std::string lower;
        for (char ch : name) lower.push_back(static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch));
        return lower.find(word) != std::string::npos;
    };
    // The first match wins, so the order of these tests is part of the result. "MagmaSpit"
    // contains both "spit" and "magma" and gets the glob colours because "spit" is tested earlier.
    if (has("soot") || has("smoke"))
        return [](Canvas& c) { EffectPainter::Comet(c, Color::Hex(0x3A3440), Palette::EmberHot); };
    if (has("bite") || has("fang")) return [](Canvas& c) { Bite(c, Color::Hex(0x9A4A26)); };
    if (has("claw")) return Claw;
    if (has("glob") || has("spit") || has("blob"))
        return [](Canvas& c) { EffectPainter::Comet(c, Color::Hex(0xE0561E), Color::Hex(0xFFB060)); };
    if (has("ember") || has("fire") || has("magma") || has("flame"))
        return [](Canvas& c) { EffectPainter::Comet(c, Palette::Ember, Palette::EmberHot); };
    if (has("scrap")) return Scrap;
    // Has to stay ahead of the "bolt" test: "Crossbolt" holds both words and should be a steel
    // bolt, while "AshBolt" passes this line and becomes a comet.
    if (has("cross") || has("arrow")) return SteelBolt;
    if (has("bolt"))
        return [](Canvas& c) { EffectPainter::Comet(c, Color::Hex(0x8A8490), Palette::EmberHot); };
    if (has("fist") || has("punch")) return Fist;
    if (has("quake")) return [](Canvas& c) { Quake(c, Color::Hex(0xB8B0C0), true); };
    if (has("wave") || has("slam")) return [](Canvas& c) { Quake(c, Palette::Ember, false); };
    if (has("breath") || has("cloud") || has("gas"))
        return [](Canvas& c) { Puff(c, Color::Hex(0x8AA06A), 8); };
    // Gives an empty Painter, which tests as false. AddProjectile uses that to tell that no word
    // matched.
    return nullptr;
}

// Builds the table of known projectiles. A key is the path below "Sprites/Projectile/", and the
// two numbers before the painter are the width and height in pixels.
std::map<std::string, Picture> Projectiles() {
    std::map<std::string, Picture> p;
    p["ThrowWeapon"] = {64, 64, ThrownHammer};
    // Skills, by id.
    p["Skill/2000"] = {96, 32, Nail};
    p["Skill/2001"] = {96, 48, Rivet};
    p["Skill/2002"] = {128, 128, [](Canvas& c) {
                           c.SetView(static_cast<float>(c.Width()) / 128.0f);
                           F::MetalPart(c, Motifs::Anvil({68, 40}, 110), Palette::SteelDark.Lightened(0.15f));
                       }};
    p["Skill/2003"] = {96, 32, Dart};
    // The theme number is written out here and is not looked up from the skill id, so a change in
    // how ids map to themes does not reach these entries.
    p["Skill/2004"] = {96, 96, [](Canvas& c) { Object(c, 4, 1.0f); }};
    p["Skill/2100"] = {64, 64, [](Canvas& c) { EffectPainter::Comet(c, Palette::Ember, Palette::Flame); }};
    p["Skill/2101"] = {128, 96, [](Canvas& c) {
                           Scaled(c, 128);
                           for (int i = 0; i < 3; ++i) {
                               // Three copies of one curve, 24 units apart. The blue copy, grown
                               // by 2, leaves an edge that keeps the white gusts visible on a
                               // light background.
                               Shape gust = Shape::Curve({20, 20.0f + 24 * i}, {80, 4.0f + 24 * i},
                                                         {118, 30.0f + 24 * i}, 2, 7);
                               c.Fill(gust.Offset(2), Color::Hex(0x2A6A8A).WithAlpha(0.6f));
                               c.Fill(gust, Palette::White.WithAlpha(0.9f));
                           }
                       }};
    p["Skill/2102"] = {128, 128, [](Canvas& c) { Object(c, 7, 1.0f); }};
    p["Skill/2103"] = {128, 128, [](Canvas& c) { Object(c, 8, 1.0f); }};
    p["Skill/2200"] = {96, 96, Blade};
    p["Skill/2201"] = {128, 128, [](Canvas& c) { Object(c, 10, 1.0f); }};
    p["Skill/2202"] = {128, 128, [](Canvas& c) { Object(c, 11, 1.0f); }};
    p["Skill/2300"] = {96, 96, [](Canvas& c) {
                           float s = static_cast<float>(c.Width()) / 96.0f;
                           // The same tilt as in ThrownHammer, but worked out for a 96-pixel
                           // design with a larger scale and a different material.
                           c.SetViewAbout({50, 80}, {48 * s, 48 * s}, 0.55f * s, Pi / 4.0f);
                           WeaponPainter::Draw(c, WeaponPainter::Kind::Hammer, ItemMaterial::ForRarity(2, 7),
                                               7);
                       }};
    p["Skill/2301"] = {128, 128, [](Canvas& c) { Puff(c, Color::Hex(0x6A5A80), 4); }};
    p["Skill/2400"] = {128, 48, [](Canvas& c) { Beam(c, Palette::Ember, Palette::EmberHot); }};
    // Units, by id and the second shots some of them fire.
    p["Unit/3000"] = {96, 48, [](Canvas& c) { EffectPainter::Comet(c, Palette::Lightning, Palette::White); }};
    p["Unit/3001"] = {96, 48, [](Canvas& c) { EffectPainter::Comet(c, Palette::Fire, Palette::Flame); }};
    p["Unit/3002"] = {128, 48, [](Canvas& c) { Beam(c, Color::Hex(0xFF4AD8), Color::Hex(0x6FE8FF)); }};
    p["Unit/3100"] = {64, 64, Snowball};
    p["Unit/3101"] = {96, 48,
                      [](Canvas& c) { EffectPainter::Comet(c, Color::Hex(0x8A7CFF), Palette::Lightning); }};
    p["Unit/3101_Bolt"] = {128, 48, [](Canvas& c) { Bolt(c, Palette::Lightning); }};
    p["Unit/3200"] = {64, 64, Bee};
    p["Unit/3300"] = {96, 96, [](Canvas& c) { Whirl(c, Color::Hex(0xBFEFFF)); }};
    // Shares its painter with the entry above. Whirl is laid out in 96 units, so at 64 pixels it
    // comes out at two thirds of the size.
    p["Unit/3300_Split"] = {64, 64, [](Canvas& c) { Whirl(c, Color::Hex(0xBFEFFF)); }};
    p["Unit/3400"] = {128, 48, [](Canvas& c) { Beam(c, Palette::Gold, Palette::Holy); }};
    p["Unit/3400_Flare"] = {96, 96, Flare};
    // Enemies, by attack name.
    p["Enemy/Claw"] = {96, 96, Claw};
    p["Enemy/Scrap"] = {64, 64, Scrap};
    p["Enemy/Ember"] = {96, 48,
                        [](Canvas& c) { EffectPainter::Comet(c, Palette::Ember, Palette::EmberHot); }};
    p["Enemy/Slam"] = {128, 128, [](Canvas& c) { Ring(c, Palette::ParchmentDark); }};
    p["Enemy/Bolt"] = {96, 48, SteelBolt};
    p["Enemy/BossSlam"] = {256, 256, [](Canvas& c) { Ring(c, Palette::Ember); }};
    p["Enemy/RustBreath"] = {128, 128, [](Canvas& c) { Puff(c, Color::Hex(0x8AA06A), 8); }};
    // These entries fix a size for the attack but leave the choice of picture to the word rules,
    // so editing those rules changes them too. A name used here must contain one of the words, or
    // the entry would hold an empty painter.
    p["Enemy/Soot"] = {96, 48, EnemyByWords("Soot")};
    p["Enemy/RustBite"] = {96, 96, EnemyByWords("RustBite")};
    p["Enemy/SlagGlob"] = {96, 48, EnemyByWords("SlagGlob")};
    p["Enemy/AshBolt"] = {96, 48, EnemyByWords("AshBolt")};
    p["Enemy/IronFist"] = {96, 96, Fist};
    p["Enemy/MagmaSpit"] = {96, 48, EnemyByWords("MagmaSpit")};
    p["Enemy/Crossbolt"] = {96, 48, SteelBolt};
    p["Enemy/SlagWave"] = {128, 128, EnemyByWords("SlagWave")};
    p["Enemy/AshQuake"] = {256, 256, EnemyByWords("AshQuake")};
    return p;
}

// Draws a status mark by its number, in the order Register lists them. Numbers outside 1 to 5,
// including the 6 that Register passes for Poison, use the default case.
void Effect(Canvas& c, int type) {
    Scaled(c, 64);
    Vec2 m{32, 32};
    switch (type) {
    case 1: // Ignite
        c.Glow(Shape::Circle({32, 44}, 8), 14, Palette::Ember.WithAlpha(0.6f));
        c.Fill(Shape::Curve({32, 56}, {18, 36}, {34, 6}, 14, 1), Palette::Ember);
        c.Fill(Shape::Curve({32, 56}, {26, 42}, {34, 24}, 8, 1), Palette::Flame);
        break;
    case 2: // Stun
        for (int i = 0; i < 3; ++i)
            Brush::Sparkle(c, m + Vec2::FromAngle(static_cast<float>(i) * 2.1f, 18), 12, Palette::Lightning);
        c.Stroke(Shape::Ellipse(m, {24, 8}), 2, Palette::Lightning.WithAlpha(0.7f));
        break;
    case 3: // Weak
        Brush::Inked(c,
                     Shape::Polygon({{22, 14}, {42, 14}, {42, 34}, {52, 34}, {32, 56}, {12, 34}, {22, 34}}),
                     Color::Hex(0xA35CF0), 2.5f);
        break;
    case 4: // Slow
        for (int i = 0; i < 2; ++i)
            c.Stroke(Shape::Circle(m, 10.0f + 10.0f * i), 3, Color::Hex(0x7F9AFF).WithAlpha(0.8f));
        break;
    case 5: // Freeze
        c.Glow(Shape::Circle(m, 12), 14, Palette::Ice.WithAlpha(0.6f));
        // Each bar runs through the centre to both sides, so three bars 60 degrees apart make the
        // six arms of a snowflake.
        for (int i = 0; i < 3; ++i) {
            float a = static_cast<float>(i) * Pi / 3.0f;
            c.Fill(Shape::Capsule(m + Vec2::FromAngle(a, 22), m - Vec2::FromAngle(a, 22), 2.5f),
                   Palette::White);
        }
        Brush::Gem(c, m, 9, Palette::Ice, 6, 1.5f);
        break;
    default: // Poison
        for (Vec2 p : {Vec2{24, 40}, Vec2{40, 30}, Vec2{30, 18}})
            Brush::Inked(c, Shape::Circle(p, 7),
                         Paint::Radial(p - Vec2{2, 2}, 9, Palette::Poison.Lightened(0.4f),
                                       Palette::Poison.Darkened(0.3f)),
                         2);
        break;
    }
}

} // namespace

// Works in pixels and derives its measures from the height, while the width just moves the head
// and so stretches the tail. At 96 by 48 the head is at {72, 24} with a radius of 14.4, and the
// tail starts at x = 9.6.
void EffectPainter::Comet(Canvas& c, Color color, Color core) {
    float w = static_cast<float>(c.Width());
    float h = static_cast<float>(c.Height());
    c.SetView(1.0f);
    Vec2 head{w - h * 0.5f, h * 0.5f};
    float r = h * 0.3f;
    Shape tail = Shape::Capsule({h * 0.2f, h * 0.5f}, head, h * 0.04f, r);
    c.Soft(tail, h * 0.25f, color.WithAlpha(0.55f));
    c.Glow(Shape::Circle(head, r), r * 1.2f, color.WithAlpha(0.7f));
    // A slimmer inner tail in a half-and-half blend bridges the outer colour and the bright head.
    // It starts further right than the soft one, at 0.6 of the height instead of 0.2.
    c.Fill(Shape::Capsule({h * 0.6f, h * 0.5f}, head, h * 0.03f, r * 0.75f), Mix(color, core, 0.5f));
    c.Fill(Shape::Circle(head, r * 0.75f),
           Paint::Radial(head - Vec2{r * 0.2f, r * 0.2f}, r, Palette::White, core));
}

// Uses pixel units, with an ellipse that reaches all four sides of whatever canvas it gets. The
// ink is strongest in the middle and thins out with distance.
void EffectPainter::Shadow(Canvas& c) {
    float w = static_cast<float>(c.Width());
    float h = static_cast<float>(c.Height());
    c.SetView(1.0f);
    c.Fill(Shape::Ellipse({w * 0.5f, h * 0.5f}, {w * 0.5f, h * 0.5f}),
           Paint::Radial({w * 0.5f, h * 0.5f}, w * 0.5f,
                         {{0.0f, Palette::Ink.WithAlpha(0.55f)},
                          {0.6f, Palette::Ink.WithAlpha(0.35f)},
                          {1.0f, Palette::Ink.WithAlpha(0.0f)}}));
}

// Registers the picture for one projectile path and tells whether it could. An exact entry in the
// table wins over the word rules, and on false the catalog has not been touched.
bool EffectPainter::AddProjectile(SpriteCatalog& catalog, const std::string& path) {
    // Built on the first call and kept, so resolving many paths does not rebuild the table.
    static const std::map<std::string, Picture> pictures = Projectiles();
    const std::string prefix = "Sprites/Projectile/";
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (path.rfind(prefix, 0) != 0) return false;
    std::string name = path.substr(prefix.size());
    auto it = pictures.find(name);
    if (it != pictures.end()) {
        catalog.Add(path, it->second.Width, it->second.Height, it->second.Paint);
        return true;
    }
    // Enemy names alone may be guessed; an unlisted skill or unit is reported as not found.
    // "Enemy/FireBall" is cut to "FireBall", matches "fire" and is added as a comet on a 96 by 96
    // canvas.
    if (name.rfind("Enemy/", 0) == 0) {
        if (Painter painter = EnemyByWords(name.substr(6))) {
            catalog.Add(path, 96, 96, painter);
            return true;
        }
    }
    return false;
}

// Adds the whole projectile table and then the fixed paths. Painters capture what they need by
// value, since they outlive this call's loops.
void EffectPainter::Register(SpriteCatalog& catalog) {
    for (const auto& [name, picture] : Projectiles())
        catalog.Add("Sprites/Projectile/" + name, picture.Width, picture.Height, picture.Paint);
    catalog.Add("Sprites/InGame/Projectile_Green", 96, 48,
                [](Canvas& c) { Comet(c, Color::Hex(0x4FE05A), Color::Hex(0xD8FFB0)); });
    catalog.Add("Sprites/InGame/Projectile_Red", 96, 48,
                [](Canvas& c) { Comet(c, Color::Hex(0xFF4A2A), Palette::Flame); });
    catalog.Add("Sprites/InGame/Projectile_Yellow", 96, 48,
                [](Canvas& c) { Comet(c, Palette::Lightning, Palette::White); });
    catalog.Add("Sprites/InGame/Shadow", 128, 64, Shadow);
    static constexpr std::array<const char*, 6> effects = {"Ignite", "Stun",   "Weak",
                                                           "Slow",   "Freeze", "Poison"};
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // The numbers in Effect start at 1, so the index is shifted by one: "Ignite" at index 0
        // becomes type 1. Reordering the names without the cases would swap the pictures.
        int type = static_cast<int>(i) + 1;
        catalog.Add(std::string("Sprites/InGame/Effect/") + effects[i], 64, 64,
                    [type](Canvas& c) { Effect(c, type); });
    }
    catalog.Add("Sprites/InGame/VFX/Hit", 128, 128, [](Canvas& c) {
        Scaled(c, 128);
        c.Glow(Shape::Circle({64, 64}, 10), 40, Palette::EmberHot.WithAlpha(0.6f));
        // The star keeps some alpha out at its tips, while the wide glow painted before it softens
        // the space between the rays.
        c.Fill(Shape::Star({64, 64}, 8, 56, 16, 0.2f),
               Paint::Radial({64, 64}, 56, Palette::White, Palette::EmberHot.WithAlpha(0.4f)));
    });
    catalog.Add("Sprites/InGame/VFX/Spark", 32, 32, [](Canvas& c) {
        Scaled(c, 32);
        c.Glow(Shape::Circle({16, 16}, 3), 13, Palette::EmberHot.WithAlpha(0.8f));
        c.Fill(Shape::Circle({16, 16}, 3.5f), Palette::White);
    });
    catalog.Add("Sprites/InGame/VFX/Smoke", 64, 64, [](Canvas& c) {
        Scaled(c, 64);
        // A single blurred disc with no outline, so that several puffs can overlap without visible
        // borders.
        c.Soft(Shape::Circle({32, 32}, 18), 24, Palette::SteelLight.WithAlpha(0.7f));
    });
    catalog.Add("Sprites/InGame/VFX/Ring", 128, 128, [](Canvas& c) { Ring(c, Palette::GoldLight); });
    catalog.Add("Sprites/InGame/VFX/Slash", 128, 128, [](Canvas& c) {
        Scaled(c, 128);
        Shape slash = Shape::Curve({14, 110}, {70, 20}, {120, 40}, 1, 9);
        c.Glow(slash, 10, Palette::White.WithAlpha(0.6f));
        c.Fill(slash, Palette::White);
    });
    catalog.Add("Sprites/InGame/VFX/Coin", 48, 48, [](Canvas& c) {
        Scaled(c, 48);
        Shape coin = Shape::Circle({24, 24}, 18);
        Brush::Inked(c, coin, Brush::Metal(Palette::Gold, {8, 8}, {40, 40}), 2.5f);
        c.Stroke(Shape::Circle({24, 24}, 12), 2, Palette::GoldDark);
        Brush::Sparkle(c, {17, 15}, 8, Palette::White);
    });
    catalog.Add("Sprites/InGame/HpBar_Back", 100, 16, [](Canvas& c) {
        Scaled(c, 100);
        c.Fill(Shape::Box(Rect{0.5f, 0.5f, 99.5f, 15.5f}, 6), Palette::Ink);
        // This inner trough has the same box and corner radius as the bar in HpBar_Fill. Both
        // pictures are also 100 by 16, so the fill laid over the back lands exactly inside the ink
        // frame. Change the two together.
        c.Fill(Shape::Box(Rect{2.5f, 2.5f, 97.5f, 13.5f}, 4.5f), Color::Hex(0x3A2030));
    });
    catalog.Add("Sprites/InGame/HpBar_Fill", 100, 16, [](Canvas& c) {
        Scaled(c, 100);
        Shape bar = Shape::Box(Rect{2.5f, 2.5f, 97.5f, 13.5f}, 4.5f);
        c.Fill(bar, Paint::Linear({0, 2}, {0, 14}, Color::Hex(0xFF7A6A), Color::Hex(0xC8202A)));
        // The gloss covers just the upper part of the bar, and Atop keeps it within the rounded
        // ends.
        c.Fill(Shape::Box(Rect{5, 4, 95, 7}, 1.5f), Palette::White.WithAlpha(0.4f), Blend::Atop);
    });
    catalog.Add("Sprites/UIs/Icon/Boss", 96, 96, [](Canvas& c) {
        Scaled(c, 96);
        // The cranium and jaw are joined before drawing, so the shadow and the outline treat the
        // skull as one piece.
        Shape skull = Shape::Circle({48, 50}, 26).Union(Shape::Box(Rect{34, 60, 62, 80}, 6));
        c.Soft(skull.Offset(3).Translated({0, 3}), 4, Palette::Ink.WithAlpha(0.4f));
        F::Part(c, skull, Color::Hex(0xEEE6D2), 3, 4);
        c.Fill(Shape::Ellipse({38, 52}, {7, 8}), Palette::Ink);
        c.Fill(Shape::Ellipse({58, 52}, {7, 8}), Palette::Ink);
        // The red glows go over the dark sockets painted just above, one unit below their centres.
        F::GlowEye(c, {38, 53}, 2.8f, Palette::Blood);
        F::GlowEye(c, {58, 53}, 2.8f, Palette::Blood);
        for (float x : {40.0f, 48.0f, 56.0f}) c.Fill(Shape::Capsule({x, 70}, {x, 78}, 1.2f), Palette::Ink);
        Shape crown = Shape::Polygon({{26, 30}, {24, 8}, {36, 20}, {48, 4}, {60, 20}, {72, 8}, {70, 30}});
        // Comes last because the crown reaches down to y = 30 while the skull starts at y = 24, so
        // it has to cover the top of the head.
        F::MetalPart(c, crown, Palette::Gold);
    });
}

} // namespace GenSprites
