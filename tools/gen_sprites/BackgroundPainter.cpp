/*
 * Paints a game's backdrops: full portrait fields with a winding path, cliff overlays for the
 * field's edges, dungeon thumbnails and difficulty badges. Register and AddStage hand the catalog
 * closures that call one of four painters, and each painter sets its view scale first and then
 * works in design units from back to front. Rows nearer the bottom count as nearer to the viewer,
 * so sizes grow with y and fog thickens towards the top. Path shape, cobbles, rails and prop
 * placement agree because they take the centre line and width from the same two functions and the
 * same theme seed. Random details come from generators seeded by the theme plus a fixed offset, so
 * the order of random calls is part of the look.
 */
#include "BackgroundPainter.hpp"

#include "Brush.hpp"
#include "EnemyPainter.hpp"
#include "Figure.hpp"
#include "Motifs.hpp"
#include "Noise.hpp"
#include "NoiseGrid.hpp"
#include "Palette.hpp"
#include "Rng.hpp"
#include "SplashPainter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

namespace GenSprites {

namespace {

using F = GenSprites::Figure;
using Props = FieldTheme::Props;
constexpr float Pi = std::numbers::pi_v<float>;
// Field and Objects scale the canvas by its width over W, so coordinates built from W and H are
// design units, not pixels.
constexpr float W = BackgroundPainter::Width;
constexpr float H = BackgroundPainter::Height;

// Clamped cubic ease: 0 at or below e0, 1 at or above e1, flat at both ends. Smooth(0.3, 0.7, 0.4)
// has t = 0.25 and gives 0.0625 * 2.5, about 0.156. The edges must differ, since their difference
// is the divisor.
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Gives the x of a lava bank at row y. The two sines add up to at most 65 either way, so the left
// bank stays within 45 to 175 and the right one within W - 175 to W - 45. The phase shift of 2 on
// the right keeps the banks from wobbling in step.
float LavaEdge(float y, bool left, unsigned seed) {
    float phase = static_cast<float>(seed % 97u) * 0.1f + (left ? 0.0f : 2.0f);
    float wobble = 40.0f * std::sin(y * 0.004f + phase) + 25.0f * std::sin(y * 0.011f + phase * 2.0f);
    return left ? 110.0f + wobble : W - 110.0f + wobble;
}

// Builds a per-pixel colour from two coarse noise grids plus fine noise computed on the spot. The
// broad patterns change slowly, so they can be read from grids with cells of 6 and 3 units. The
// returned paint holds its own copy of the theme and shares the grids, so it doesn't depend on
// this function's locals.
Paint GroundPaint(const FieldTheme& t) {
    auto mottle = std::make_shared<const NoiseGrid>(
        W, H, 6.0f, [&t](float x, float y) { return Noise::Fbm(x / 300.0f, y / 300.0f, 4, t.Seed); });
    auto seams = std::make_shared<const NoiseGrid>(
        W, H, 3.0f, [&t](float x, float y) { return Noise::Fbm(x / 170.0f, y / 170.0f, 3, t.Seed + 3); });
    return Paint(Paint::ColorFn([t, mottle, seams](Vec2 p) {
        float n = mottle->Sample(p.x, p.y);
        Color g = Mix(t.GroundA, t.GroundB, Smooth(0.3f, 0.7f, n));
        float fine = Noise::Fbm(p.x / 22.0f, p.y / 22.0f, 2, t.Seed + 7);
        // For noise between 0 and 1 the brightness factor stays between 0.89 and 1.11, enough
        // grain to break up flat areas without changing the hue.
        float k = 1.0f + (fine - 0.5f) * 0.22f;
        g = {g.r * k, g.g * k, g.b * k, 1.0f};
        if (t.Cracks > 0.0f) {
            float r = seams->Sample(p.x, p.y);
            // Cracks follow the contour where the seam noise equals 0.5. Within 0.02 of it the
            // bright ridge fades in, and within 0.08 a darker halo surrounds it. A value of 0.53
            // is outside the ridge but still inside the halo.
            float ridge = 1.0f - Smooth(0.0f, 0.02f, std::abs(r - 0.5f));
            float halo = 1.0f - Smooth(0.0f, 0.08f, std::abs(r - 0.5f));
            g = Mix(g, t.Accent.Darkened(0.4f), halo * t.Cracks * 0.35f);
            g = Mix(g, Mix(t.Accent, Palette::Flame, 0.3f), ridge * t.Cracks);
        }
        // Far ground (the top) fades into the fog the enemies come out of.
        float fog = std::pow(std::clamp(1.0f - p.y / 1000.0f, 0.0f, 1.0f), 1.6f) * 0.75f;
        // The fog weight is 0.75 at the top, about 0.25 at row 500 and 0 from row 1000 down. The
        // clamp also keeps the base of the power from going negative, which with a fractional
        // exponent would give NaN.
        return Mix(g, t.Fog, fog);
    }));
}

// Declared ahead because PathShape needs it, while its body stands after PathCenter further down.
// Both unnamed namespace blocks in one source file are the same namespace, so this declaration and
// that body match.
std::shared_ptr<const NoiseGrid> PathCenters(unsigned seed);

Shape PathShape(unsigned seed) {
    auto centers = PathCenters(seed);
    // The centre swings at most 95 px either way and the path is at most 450 wide.
    return Shape(Rect{W * 0.5f - 330.0f, -20, W * 0.5f + 330.0f, H + 20}, [centers](Vec2 p) {
        // Negative inside the path, positive outside. The distance is measured along the row, not
        // at right angles to the edge. The 40 added to y undoes the shift PathCenters builds into
        // its grid; the two numbers must change together.
        return std::abs(p.x - centers->Sample(0.0f, p.y + 40.0f)) - BackgroundPainter::PathWidth(p.y) * 0.5f;
    });
}

// Tells whether a point keeps clear of the path by the full margin and of the lava by half of it.
// Halfway down the path is 335 wide, so with a margin of 70 a point must be at least 237.5 from
// the centre line.
bool OffPath(Vec2 p, const FieldTheme& t, float margin) {
    if (std::abs(p.x - BackgroundPainter::PathCenter(p.y, t.Seed)) <
        BackgroundPainter::PathWidth(p.y) * 0.5f + margin)
        return false;
    if (t.LavaSides && (p.x < LavaEdge(p.y, true, t.Seed) + margin * 0.5f ||
                        p.x > LavaEdge(p.y, false, t.Seed) - margin * 0.5f))
        return false;
    return true;
}

// Lays rows of stones across the path and clips each one to the path shape, so the rows can
// overrun both sides. Tiles are larger and get no jitter; cobbles are shifted by up to 5 sideways
// and 4 up or down.
void Cobbles(Canvas& c, const FieldTheme& t, bool tiles) {
    Rng rng(t.Seed + 11);
    Shape path = PathShape(t.Seed);
    for (float y = 0; y < H + 40; y += tiles ? 64.0f : 44.0f) {
        // Stones are 55 percent of full size at the top and reach full size at row H: a cobble's
        // cell is about 32 wide at the top and 58 at the bottom. The row spacing itself isn't
        // scaled.
        float scale = 0.55f + 0.45f * (y / H);
        float cx = BackgroundPainter::PathCenter(y, t.Seed);
        float half = BackgroundPainter::PathWidth(y) * 0.5f;
        float stone = (tiles ? 96.0f : 58.0f) * scale;
        float offset = (static_cast<int>(y / 44.0f) % 2) ? stone * 0.5f : 0.0f;
        for (float x = cx - half - offset; x < cx + half + stone; x += stone) {
            float jx = tiles ? 0.0f : rng.Range(-5, 5);
            float jy = tiles ? 0.0f : rng.Range(-4, 4);
            // The 3 units taken off each side leave the joints through which the path's own paint
            // shows.
            Rect r{x + jx + 3, y + jy + 3, x + jx + stone - 3, y + jy + (tiles ? 60.0f : 40.0f) * scale - 3};
            Shape s = Shape::Box(r, tiles ? 4.0f : 12.0f * scale).Intersect(path);
            Color col = Mix(t.PathA, t.PathB, rng.Uniform()).Lightened(rng.Range(-0.05f, 0.08f));
            c.Fill(s, col);
            // Subtracting the same box moved 4 down leaves only a thin strip along the top, which
            // reads as light on the stone's upper edge.
            c.Fill(Shape::Box(r, tiles ? 4.0f : 12.0f * scale)
                       .Subtract(Shape::Box(r, 12.0f * scale).Translated({0, 4}))
                       .Intersect(path),
                   Palette::White.WithAlpha(0.12f));
        }
    }
}

// Draws the cross ties first and the two rails over them. The ties reach 0.32 of the path width
// plus 20 from the centre and the rails sit at 0.28, so the ties stick out on both sides at any
// width.
void Rails(Canvas& c, const FieldTheme& t) {
    for (float y = -20; y < H + 40; y += 48) {
        float cx = BackgroundPainter::PathCenter(y, t.Seed);
        float half = BackgroundPainter::PathWidth(y) * 0.32f;
        c.Fill(Shape::Box(Rect{cx - half - 20, y, cx + half + 20, y + 18 * (0.6f + 0.4f * y / H)}, 3),
               Palette::Wood.Darkened(0.2f));
    }
    for (int side = -1; side <= 1; side += 2) {
        Shape rail(Rect{0, -20, W, H + 20}, [side, seed = t.Seed](Vec2 p) {
            float cx = BackgroundPainter::PathCenter(p.y, seed) +
                       static_cast<float>(side) * BackgroundPainter::PathWidth(p.y) * 0.28f;
            // Distance from the rail's centre line less 5, so a rail is 10 wide. The ink drawn
            // underneath from the shape grown by 2 shows as a thin outline.
            return std::abs(p.x - cx) - 5.0f;
        });
        c.Fill(rail.Offset(2), Palette::Ink.WithAlpha(0.6f));
        c.Fill(rail, Palette::Steel);
    }
}

void Lava(Canvas& c, const FieldTheme& t) {
    for (int side = 0; side < 2; ++side) {
        bool left = side == 0;
        // The box reaches 220 in from the side, beyond the farthest bank at 175, which leaves room
        // for the dark rim. Widening the wobble in LavaEdge means widening this box too.
        Shape river(Rect{left ? -20.0f : W - 220.0f, -20, left ? 220.0f : W + 20.0f, H + 20},
                    [left, seed = t.Seed](Vec2 p) {
                        float edge = LavaEdge(p.y, left, seed);
                        return left ? p.x - edge : edge - p.x;
                    });
        // The order matters: the glow spreads over the ground, the dark shape grown by 10 covers
        // its inner part, and the lava then leaves only a dark bank 10 wide.
        c.Glow(river, 90, t.Accent.WithAlpha(0.35f), Blend::Add);
        c.Fill(river.Offset(10), Color::Hex(0x140A0A));
        c.Fill(river, Paint(Paint::ColorFn([t](Vec2 p) {
                   // Noise is stretched more than twice as far down the picture as across, so the
                   // hot patches form streaks running along the river.
                   float n = Noise::Fbm(p.x / 60.0f, p.y / 140.0f, 3, t.Seed + 5);
                   return Mix(Mix(t.Accent, Palette::EmberDeep, 0.3f), Palette::Flame,
                              Smooth(0.45f, 0.8f, n));
               })));
        // Crust floating on the lava.
        Rng rng(t.Seed + static_cast<unsigned>(side) * 13u);
        for (int i = 0; i < 26; ++i) {
            float y = rng.Range(0, H);
            // Plates are centred at least 30 from the bank along their row, matching the largest
            // radius of 26 plus the offset of 4. The left bank never comes nearer than 45 to the
            // side, so the range can't turn inside out.
            float x = left ? rng.Range(0, LavaEdge(y, true, t.Seed) - 30)
                           : rng.Range(LavaEdge(y, false, t.Seed) + 30, W);
            c.Fill(Shape::RegularPolygon({x, y}, 5, rng.Range(10, 26), rng.Range(0, 3)).Offset(4),
                   Color::Hex(0x2A1A1A).WithAlpha(0.85f));
        }
    }
}

void Shade(Canvas& c, Vec2 at, float r) {
    c.Soft(Shape::Ellipse(at, {r, r * 0.35f}), r * 0.5f, Palette::Ink.WithAlpha(0.35f));
}

void Rock(Canvas& c, Vec2 at, float s, Color tone, Rng& rng) {
    Shade(c, at + Vec2{6 * s, 8 * s}, 30 * s);
    std::vector<Vec2> pts;
    float turn = rng.Range(0, 1);
    for (int i = 0; i < 7; ++i)
        pts.push_back(
            at + Vec2::FromAngle(turn + static_cast<float>(i) * 0.8976f, 24 * s * rng.Range(0.7f, 1.1f)));
    Shape rock = Shape::Polygon(pts).Offset(6 * s).ScaledXY({1.25f, 0.8f}, at);
    F::Part(c, rock, tone, 2.5f, 8 * s);
    c.Fill(Shape::Capsule(at + Vec2{-8 * s, -6 * s}, at + Vec2{4 * s, 2 * s}, 1.2f * s).Intersect(rock),
           Palette::Ink.WithAlpha(0.3f), Blend::Atop);
}

// Five blades fan out from one point. The middle one is tallest at 28 and lightest; the outer two
// end 22 to the side and only 18 high, in the plain colour.
void Tuft(Canvas& c, Vec2 at, float s, Color green) {
    for (int i = -2; i <= 2; ++i)
        c.Fill(Shape::Curve(at, at + Vec2{i * 6.0f * s, -16 * s},
                            at + Vec2{i * 11.0f * s, -28 * s + std::abs(i) * 5.0f * s}, 3.5f * s, 0.5f),
               green.Lightened(0.1f * static_cast<float>(2 - std::abs(i))));
}

// The leaves are one union of three circles and a flat-bottomed box, so they are painted as a
// single part without inner seams. About half the bushes also get three berries, so the count of
// random numbers used differs from bush to bush and affects the props drawn afterwards.
void Bush(Canvas& c, Vec2 at, float s, Color leaf, Rng& rng) {
    Shade(c, at + Vec2{0, 6 * s}, 46 * s);
    Shape bush = Shape::Circle(at + Vec2{-22 * s, -14 * s}, 22 * s)
                     .Union(Shape::Circle(at + Vec2{16 * s, -16 * s}, 24 * s))
                     .Union(Shape::Circle(at + Vec2{-2 * s, -34 * s}, 26 * s))
                     .Union(Shape::Box(Rect{at.x - 40 * s, at.y - 20 * s, at.x + 38 * s, at.y}, 12 * s));
    F::Part(c, bush, leaf, 2.5f, 8 * s);
    for (int i = 0; i < 4; ++i)
        c.Fill(Shape::Circle(at + Vec2{rng.Range(-30, 26) * s, rng.Range(-48, -10) * s}, 4 * s),
               Palette::White.WithAlpha(0.15f), Blend::Atop);
    if (rng.Uniform() < 0.5f)
        for (int i = 0; i < 3; ++i)
            c.Fill(Shape::Circle(at + Vec2{rng.Range(-26, 24) * s, rng.Range(-44, -14) * s}, 3.5f * s),
                   Color::Hex(0xE8404A));
}

void Flower(Canvas& c, Vec2 at, float s, Color petal) {
    for (int i = 0; i < 5; ++i)
        c.Fill(Shape::Circle(at + Vec2::FromAngle(static_cast<float>(i) * 1.2566f, 6 * s), 5 * s), petal);
    c.Fill(Shape::Circle(at, 4 * s), Palette::Gold);
}

// Three shards, a tall one between two shorter ones, each built upright around the origin, then
// rotated and moved to its own foot. The middle shard is drawn second, so the last one overlaps
// it.
void Crystal(Canvas& c, Vec2 at, float s, Color color) {
    c.Glow(Shape::Circle(at - Vec2{0, 30 * s}, 20 * s), 60 * s, color.WithAlpha(0.25f), Blend::Add);
    Shade(c, at, 34 * s);
    for (int i = -1; i <= 1; ++i) {
        float h = (i == 0 ? 70.0f : 44.0f) * s;
        float w = (i == 0 ? 14.0f : 10.0f) * s;
        Vec2 b = at + Vec2{i * 16.0f * s, 0};
        float tilt = i * 0.35f;
        std::vector<Vec2> pts = {{-w, 0}, {-w, -h}, {0, -h - w * 1.3f}, {w, -h}, {w, 0}};
        for (Vec2& p : pts) p = b + p.Rotated(tilt);
        Shape cry = Shape::Polygon(pts);
        F::Part(c, cry, color, 2.5f, 0);
        // The half plane runs through the shard's foot and turns with its tilt, so the lighter
        // facet keeps following the shard's own axis.
        c.Fill(cry.Intersect(Shape::HalfPlane(b, Vec2{1, 0}.Rotated(tilt))), Palette::White.WithAlpha(0.35f),
               Blend::Atop);
    }
}

// The point given is the foot of the post. The lamp box starts at 78 and the post ends at 80, so
// they overlap and no gap shows at any scale.
void Lantern(Canvas& c, Vec2 at, float s, Color light) {
    c.Glow(Shape::Circle(at - Vec2{0, 90 * s}, 12 * s), 120 * s, light.WithAlpha(0.3f), Blend::Add);
    Shade(c, at, 20 * s);
    F::Part(c, Shape::Capsule(at, at - Vec2{0, 80 * s}, 5 * s), Palette::Wood, 2.5f, 0);
    F::MetalPart(c, Shape::Box(Rect{at.x - 12 * s, at.y - 108 * s, at.x + 12 * s, at.y - 78 * s}, 4 * s),
                 Palette::SteelDark);
    c.Fill(Shape::Box(Rect{at.x - 8 * s, at.y - 104 * s, at.x + 8 * s, at.y - 82 * s}, 3 * s),
           light.Lightened(0.4f));
}

void Pool(Canvas& c, Vec2 at, float s, Color glow, Color rim) {
    Shape pool = Shape::Ellipse(at, {60 * s, 26 * s});
    c.Glow(pool, 40 * s, glow.WithAlpha(0.3f), Blend::Add);
    c.Fill(pool.Offset(8 * s), rim);
    c.Fill(pool, Paint::Radial(at, 60 * s, glow.Lightened(0.4f), glow.Darkened(0.3f)));
    c.Fill(Shape::Ellipse(at - Vec2{14 * s, 6 * s}, {16 * s, 5 * s}), Palette::White.WithAlpha(0.4f));
}

// The teeth and hole are made on a round gear, then the height is cut to 0.6 about the centre, so
// the gear seems to lie on the ground.
void Gear(Canvas& c, Vec2 at, float s, Color brass) {
    Shape gear = Shape::Star(at, 10, 42 * s, 34 * s).Offset(3 * s).Subtract(Shape::Circle(at, 12 * s));
    F::MetalPart(c, gear.ScaledXY({1, 0.6f}, at), brass);
}

// Trunk and two branches are merged before painting, so they count as one part and the joints
// don't show. Both branches start at the trunk, 80 and 100 above the foot.
void DeadTree(Canvas& c, Vec2 at, float s) {
    Shade(c, at, 40 * s);
    Color bark = Color::Hex(0x3A302C);
    Shape tree = Shape::Curve(at, at + Vec2{-6 * s, -60 * s}, at + Vec2{4 * s, -130 * s}, 11 * s, 4 * s)
                     .Union(Shape::Curve(at + Vec2{0, -80 * s}, at + Vec2{30 * s, -100 * s},
                                         at + Vec2{44 * s, -140 * s}, 5 * s, 1.5f))
                     .Union(Shape::Curve(at + Vec2{-2 * s, -100 * s}, at + Vec2{-30 * s, -110 * s},
                                         at + Vec2{-40 * s, -150 * s}, 4 * s, 1.5f));
    F::Part(c, tree, bark, 2.5f, 0);
}

void Barrel(Canvas& c, Vec2 at, float s) {
    Shade(c, at, 30 * s);
    Shape barrel = Shape::Box(Rect{at.x - 22 * s, at.y - 56 * s, at.x + 22 * s, at.y}, 10 * s);
    F::Part(c, barrel, Palette::Wood, 2.5f, 5 * s);
    // Hoops sit at 20 and 80 percent of the 56 high barrel, so 11.2 and 44.8 above the ground.
    // They are cut to the barrel grown by 2, which lets them stand out slightly without leaving
    // its outline.
    for (float y : {0.2f, 0.8f})
        c.Fill(Shape::Box(
                   Rect{at.x - 24 * s, at.y - 56 * s * y - 3 * s, at.x + 24 * s, at.y - 56 * s * y + 3 * s})
                   .Intersect(barrel.Offset(2)),
               Palette::SteelDark, Blend::Over);
    c.Fill(Shape::Ellipse(at - Vec2{0, 56 * s}, {20 * s, 6 * s}), Palette::Wood.Lightened(0.2f));
}

void Spike(Canvas& c, Vec2 at, float s, Color tone, Color glow) {
    Shade(c, at, 26 * s);
    Shape spike = Shape::Polygon({at + Vec2{-18 * s, 0}, at + Vec2{-4 * s, -80 * s}, at + Vec2{16 * s, 0}});
    F::Part(c, spike, tone, 2.5f, 4 * s);
    c.Fill(Shape::Capsule(at + Vec2{-3 * s, -10 * s}, at + Vec2{-4 * s, -60 * s}, 1.5f * s),
           glow.WithAlpha(0.7f), Blend::Atop);
}

// Picks one prop for the theme's kind with a single random number and compares it with rising
// limits: in a meadow, below 0.3 is a bush, below 0.65 a flower, the rest a rock. The helpers go
// on using the same generator, so a change to one prop alters those drawn after it. A kind without
// a case would draw nothing.
void Prop(Canvas& c, const FieldTheme& t, Vec2 at, float s, Rng& rng) {
    float pick = rng.Uniform();
    switch (t.Kind) {
    case Props::Meadow:
        if (pick < 0.3f)
            Bush(c, at, s, t.GroundB.Lightened(0.05f), rng);
        else if (pick < 0.65f)
            Flower(c, at, s, rng.Uniform() < 0.5f ? Color::Hex(0xFFE27A) : Color::Hex(0xF48AB0));
        else
            Rock(c, at, s, Color::Hex(0x8A8A84), rng);
        break;
    case Props::Mine:
        if (pick < 0.55f)
            Rock(c, at, s, Color::Hex(0x6A645E), rng);
        else if (pick < 0.8f)
            Barrel(c, at, s);
        else
            Lantern(c, at, s, Palette::EmberHot);
        break;
    case Props::Pipes:
        if (pick < 0.5f) {
            Shape pipe = Shape::Capsule(at, at + Vec2{120 * s, -20 * s}, 14 * s);
            Shade(c, at + Vec2{60 * s, 10 * s}, 70 * s);
            F::MetalPart(c, pipe, Color::Hex(0x9A5A36));
            F::MetalPart(c,
                         Shape::Box(Rect{at.x + 50 * s, at.y - 30 * s, at.x + 64 * s, at.y + 8 * s}, 3 * s),
                         Color::Hex(0x6A3A22));
        } else if (pick < 0.8f) {
            Pool(c, at, s * 0.8f, Color::Hex(0xB4572A), Color::Hex(0x3A2018));
        } else {
            Rock(c, at, s, Color::Hex(0x7A5040), rng);
        }
        break;
    case Props::Marsh:
        if (pick < 0.45f)
            Pool(c, at, s, t.Accent, Color::Hex(0x1E2420));
        else
            Tuft(c, at, s * 1.3f, Color::Hex(0x6A7A4A));
        break;
    case Props::Basalt:
    case Props::Abyss:
        if (pick < 0.5f)
            Spike(c, at, s, Color::Hex(0x2A2228), t.Accent);
        else if (pick < 0.75f)
            Pool(c, at, s * 0.7f, t.Accent, Color::Hex(0x120808));
        else
            Rock(c, at, s, Color::Hex(0x3A3036), rng);
        break;
    case Props::Smithy:
        if (pick < 0.35f) {
            Shade(c, at, 50 * s);
            F::MetalPart(c, Motifs::Anvil(at - Vec2{0, 50 * s}, 100 * s).Rotated(0.25f, at),
                         Palette::SteelDark);
        } else if (pick < 0.7f) {
            Barrel(c, at, s);
        } else {
            Rock(c, at, s, Color::Hex(0x8A7A68), rng);
        }
        break;
    case Props::Keep:
        if (pick < 0.5f)
            Gear(c, at, s, Color::Hex(0xC09040));
        else
            Lantern(c, at, s, t.Accent);
        break;
    case Props::Ash:
        if (pick < 0.5f)
            DeadTree(c, at, s);
        else
            Rock(c, at, s, Color::Hex(0x9A948E), rng);
        break;
    case Props::Peak:
        if (pick < 0.5f)
            Crystal(c, at, s, t.Accent);
        else
            Rock(c, at, s, Color::Hex(0xE8EEF8), rng);
        break;
    case Props::Furnace:
        if (pick < 0.5f)
            Pool(c, at, s, Palette::EmberHot, Color::Hex(0x1A0A06));
        else
            Spike(c, at, s, Color::Hex(0x1E1416), Palette::EmberHot);
        break;
    case Props::Crystal:
        if (pick < 0.6f)
            Crystal(c, at, s, rng.Uniform() < 0.5f ? t.Accent : Color::Hex(0xB46AFF));
        else
            Rock(c, at, s, Color::Hex(0x3A3A5A), rng);
        break;
    }
}

// Darkens the corners; only the outer ring of the picture is touched.
void Vignette(Canvas& c) {
    // The centre is a little below the middle. The untouched circle has a radius of 0.434 H, so it
    // runs from about 0.116 H to 0.984 H, and the top darkens more than the bottom.
    Vec2 m{W * 0.5f, H * 0.55f};
    float r = H * 0.62f;
    Shape ring = Shape::Box(Rect{-10, -10, W + 10, H + 10}).Subtract(Shape::Circle(m, r * 0.7f));
    // The gradient is fully clear up to 0.7 of the radius, exactly where the ring begins, so no
    // edge shows at the ring's inner border.
    c.Fill(ring, Paint::Radial(m, r,
                               {{0.0f, Palette::Ink.WithAlpha(0.0f)},
                                {0.7f, Palette::Ink.WithAlpha(0.0f)},
                                {1.0f, Palette::Ink.WithAlpha(0.5f)}}));
}

// Adds drifting sparks and snow over everything painted so far. It has its own generator, so
// changes to the props leave the particles where they are. With both flags set, the snow continues
// the sequence after the embers.
void Air(Canvas& c, const FieldTheme& t) {
    Rng rng(t.Seed + 99);
    if (t.Embers) {
        for (int i = 0; i < 80; ++i) {
            Vec2 p{rng.Range(0, W), rng.Range(0, H)};
            float r = rng.Range(2, 5);
            c.Glow(Shape::Circle(p, r * 0.5f), r * 4, t.Accent.WithAlpha(0.35f), Blend::Add);
            c.Fill(Shape::Circle(p, r * 0.6f), Palette::Flame.WithAlpha(0.8f), Blend::Add);
        }
    }
    if (t.Snow) {
        for (int i = 0; i < 160; ++i) {
            Vec2 p{rng.Range(0, W), rng.Range(0, H)};
            c.Soft(Shape::Circle(p, rng.Range(2, 5)), 3, Palette::White.WithAlpha(rng.Range(0.4f, 0.9f)));
        }
    }
}

} // namespace

// The path's x at row y, the one source for everything laid along the path. The seed only shifts
// the phase, and seeds that differ by a multiple of 53 give the same curve.
float BackgroundPainter::PathCenter(float y, unsigned seed) {
    float phase = static_cast<float>(seed % 53u) * 0.3f;
    return W * 0.5f + 70.0f * std::sin(y * 0.0024f + phase) + 25.0f * std::sin(y * 0.0061f + phase * 1.7f);
}

namespace {

// The path's centre line, sampled per row: shapes along the path ask for it at every pixel.
std::shared_ptr<const NoiseGrid> PathCenters(unsigned seed) {
    // The grid starts at 0 but the path starts above the picture, so rows are stored 40 lower.
    // Path row -20 is read at 20 and gives PathCenter(-20). The extra 80 in height covers 40 rows
    // beyond each end.
    return std::make_shared<const NoiseGrid>(1.0f, H + 80.0f, 2.0f, [seed](float, float y) {
        return BackgroundPainter::PathCenter(y - 40.0f, seed);
    });
}

} // namespace

// Widens from 220 at the top to 450 at row H. The clamp holds those widths for rows outside the
// picture, which the loops over stones and ties do reach.
float BackgroundPainter::PathWidth(float y) { return 220.0f + 230.0f * std::clamp(y / H, 0.0f, 1.0f); }

// Paints a whole stage ground in strict back to front order: ground, lava, path, its surface, fog,
// props, particles, dark corners. Only the canvas width sets the scale, so the canvas must keep
// the design's proportions to show the full height.
void BackgroundPainter::Field(Canvas& c, const FieldTheme& t) {
    c.SetView(static_cast<float>(c.Width()) / W);
    c.FillAll(GroundPaint(t));
    Shape path = PathShape(t.Seed);
    if (t.LavaSides) Lava(c, t);
    // The path: worn edges, then its stones or boards.
    c.Soft(path.Offset(26), 40, Palette::Ink.WithAlpha(0.25f));
    // Uses the same fog curve as GroundPaint, so path and ground fade at the same rate; the two
    // formulas need to stay equal.
    c.Fill(path, Paint(Paint::ColorFn([t](Vec2 p) {
               float n = Noise::Fbm(p.x / 90.0f, p.y / 90.0f, 3, t.Seed + 21);
               Color col = Mix(t.PathA, t.PathB, n);
               float fog = std::pow(std::clamp(1.0f - p.y / 1000.0f, 0.0f, 1.0f), 1.6f) * 0.75f;
               return Mix(col.Darkened(0.15f), t.Fog, fog);
           })));
    // Kinds in neither list, such as the mine or the marsh, keep the plain worn path.
    bool stones = t.Kind == Props::Meadow || t.Kind == Props::Peak || t.Kind == Props::Crystal ||
                  t.Kind == Props::Basalt;
    bool tiles = t.Kind == Props::Smithy || t.Kind == Props::Keep || t.Kind == Props::Furnace;
    if (stones || tiles) Cobbles(c, t, tiles);
    if (t.Rails) Rails(c, t);
    // The fog again over the far path, so stones fade out too.
    c.Fill(Shape::Box(Rect{-10, -10, W + 10, 1000}),
           Paint::Linear({0, 0}, {0, 1000}, t.Fog.WithAlpha(0.75f), t.Fog.WithAlpha(0.0f)));
    // Props off the path, sorted top to bottom so nearer ones overlap farther ones.
    Rng rng(t.Seed + 5);
    if (t.Kind == Props::Meadow) {
        // A carpet of small tufts first, so the grass does not read as flat paint.
        for (int i = 0; i < 160; ++i) {
            // Tufts take their numbers from the same generator as the prop spots below, so
            // changing their count or their tests also moves every prop in the meadow.
            Vec2 p{rng.Range(0, W), rng.Range(600, H)};
            if (OffPath(p, t, 30))
                Tuft(c, p, 0.45f + 0.5f * (p.y / H), t.GroundA.Lightened(rng.Range(-0.15f, 0.1f)));
        }
    }
    std::vector<Vec2> spots;
    // Tries random points until 44 fit or 500 attempts are used up, so a tight field simply ends
    // with fewer props. A point must clear the path by 70 and be at least 130 from each spot
    // already taken.
    for (int i = 0; i < 500 && spots.size() < 44; ++i) {
        Vec2 p{rng.Range(30, W - 30), rng.Range(700, H - 40)};
        if (!OffPath(p, t, 70)) continue;
        bool crowded = false;
        for (Vec2 q : spots) crowded = crowded || (q - p).Length() < 130.0f;
        if (!crowded) spots.push_back(p);
    }
    // All spots are settled before any prop is drawn, so the random numbers props use can't move
    // the spots. Sorting has to come before drawing, both for the overlap and because it decides
    // which prop gets which numbers.
    std::sort(spots.begin(), spots.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
    for (Vec2 p : spots) Prop(c, t, p, 0.8f + 0.7f * (p.y / H), rng);
    Air(c, t);
    Vignette(c);
}

// Paints only the cliffs and what stands on them; it fills no background, so the middle of the
// canvas is left as it was for layering over a field. One generator serves both sides in turn,
// which makes the two cliffs differ.
void BackgroundPainter::Objects(Canvas& c, const FieldTheme& t) {
    c.SetView(static_cast<float>(c.Width()) / W);
    Rng rng(t.Seed + 77);
    // Cliffs along both edges frame the field; the themed props stand on them.
    for (int side = 0; side < 2; ++side) {
        bool left = side == 0;
        // The cliff face as a depth per row: a polygon this tall would cost a test per vertex per pixel.
        std::vector<float> depths;
        // One depth for every 120 rows, starting 130 above the picture. Depths are 40 to 100, and
        // 80 to 140 above row 900, so the cliffs close in towards the far end.
        for (float y = -130; y <= H + 250; y += 120)
            depths.push_back(40.0f + rng.Range(0, 60) + (y < 900 ? 40.0f : 0.0f));
        auto edge = std::make_shared<const NoiseGrid>(1.0f, H + 260.0f, 1.0f, [&depths](float, float y) {
            // Turns a row into a position between two stored depths. The upper limit is the count
            // less 2, so reading entry i + 1 stays inside the list. Picture row 0 is grid row 130,
            // so f is about 1.08 and the result lies 8 percent of the way from entry 1 to entry 2.
            float f = std::clamp(y / 120.0f, 0.0f, static_cast<float>(depths.size() - 2));
            auto i = static_cast<std::size_t>(f);
            return depths[i] + (depths[i + 1] - depths[i]) * (f - static_cast<float>(i));
        });
        Shape cliff(Rect{left ? -10.0f : W - 200.0f, -10, left ? 200.0f : W + 10.0f, H + 10},
                    [edge, left](Vec2 p) {
                        // The 130 matches the starting row of the depth list; without it the rows
                        // above the picture would fall outside the grid.
                        float depth = edge->Sample(0.0f, p.y + 130.0f);
                        return left ? p.x - depth : (W - depth) - p.x;
                    });
        c.Fill(cliff.Offset(6), Palette::Ink.WithAlpha(0.85f));
        c.Fill(cliff, Paint::Linear({left ? 0.0f : W, 0}, {left ? 140.0f : W - 140.0f, 0},
                                    t.GroundB.Darkened(0.55f), t.GroundA.Darkened(0.2f)));
        // Subtracting the cliff moved 10 towards its own side leaves a strip 10 wide along the
        // inner edge, a highlight that follows the rock's outline.
        c.Fill(cliff.Subtract(cliff.Translated({left ? -10.0f : 10.0f, 0})), Palette::White.WithAlpha(0.12f),
               Blend::Atop);
        // Four props per side near rows 500, 980, 1460 and 1940, each moved by up to 60, so
        // neighbours stay at least 360 apart.
        for (int i = 0; i < 4; ++i) {
            float y = 500.0f + static_cast<float>(i) * 480.0f + rng.Range(-60, 60);
            Vec2 at{left ? rng.Range(50, 90) : W - rng.Range(50, 90), y};
            float s = 1.1f + 0.3f * (y / H);
            switch (t.Kind) {
            case Props::Mine:
            case Props::Keep: Lantern(c, at, s, t.Kind == Props::Keep ? t.Accent : Palette::EmberHot); break;
            case Props::Pipes:
                F::MetalPart(c, Shape::Capsule(at + Vec2{0, -160 * s}, at, 18 * s), Color::Hex(0x9A5A36));
                break;
            case Props::Marsh: Tuft(c, at, s * 2.0f, Color::Hex(0x6A7A4A)); break;
            case Props::Ash: DeadTree(c, at, s * 1.3f); break;
            case Props::Peak:
            case Props::Crystal: Crystal(c, at, s, t.Accent); break;
            case Props::Smithy: Barrel(c, at, s * 1.2f); break;
            case Props::Meadow: Tuft(c, at, s * 1.8f, t.GroundA.Darkened(0.2f)); break;
            // Takes the kinds not named above, among them basalt, abyss and furnace.
            default: Spike(c, at, s * 1.4f, Color::Hex(0x1E1416), t.Accent); break;
            }
        }
    }
}

// Paints a cave mouth in a 640 x 320 design box. The cliff shape is prepared early but filled only
// after the glow and the foes, so the rock covers whatever spills past the opening.
void BackgroundPainter::Thumbnail(Canvas& c, bool unitDungeon) {
    float w = 640;
    float h = 320;
    c.SetView(static_cast<float>(c.Width()) / w);
    Color glow = unitDungeon ? Palette::Ember : Color::Hex(0x6FE8FF);
    Color rock = unitDungeon ? Color::Hex(0x2A1A1E) : Color::Hex(0x22224A);
    c.FillAll(Paint::Linear({0, 0}, {0, h}, rock.Lightened(0.15f), rock.Darkened(0.5f)));
    // A cave mouth in a cliff with light spilling out.
    Shape cliff = Shape::Box(Rect{-10, -10, w + 10, h + 10})
                      .Subtract(Shape::Ellipse({w * 0.5f, h * 0.78f}, {150, 170}));
    c.Glow(Shape::Ellipse({w * 0.5f, h * 0.8f}, {120, 140}), 160, glow.WithAlpha(0.35f), Blend::Add);
    c.Fill(Shape::Ellipse({w * 0.5f, h * 0.8f}, {150, 170}),
           Paint::Radial({w * 0.5f, h * 0.95f}, 200, glow.Lightened(0.5f), rock.Darkened(0.3f)));
    if (unitDungeon) {
        // The one mighty foe waiting inside, a dark shape against the glow with burning eyes.
        Canvas foe(c.Width(), c.Height());
        float s = static_cast<float>(c.Width()) / w;
        // The figure's point (80, 150) lands at the middle of the width and just below the lower
        // edge, so its feet are cut off. This view is given in canvas pixels, hence the factor s.
        // A separate canvas lets the tint darken the foe alone.
        foe.SetViewAbout({80, 150}, {w * 0.5f * s, h * 1.02f * s}, 1.45f * s);
        EnemyPainter::Figure(foe, 11);
        foe.Tint(Color::Hex(0x1A0E12), 0.25f);
        c.Draw(foe, 0, 0);
        for (Vec2 eye : {Vec2{92, 52}, Vec2{104, 52}}) {
            // Repeats the foe's placement in design units, so the eyes line up with the figure:
            // (92, 52) becomes about (337.4, 184.3). The anchor and the 1.45 here must match the
            // view set above.
            Vec2 p{w * 0.5f + (eye.x - 80) * 1.45f, h * 1.02f + (eye.y - 150) * 1.45f};
            c.Glow(Shape::Circle(p, 4), 14, Palette::EmberHot.WithAlpha(0.9f), Blend::Add);
            c.Fill(Shape::Circle(p, 3.5f), Palette::Flame);
        }
    } else {
        // A winding path of light with a line of small foes marching along it.
        Shape path = Shape::Curve({w * 0.5f, h + 10}, {w * 0.35f, h * 0.8f}, {w * 0.52f, h * 0.55f}, 60, 14);
        c.Fill(path, Paint::Linear({0, h * 0.5f}, {0, h}, glow.Lightened(0.3f).WithAlpha(0.5f),
                                   glow.Lightened(0.6f).WithAlpha(0.9f)));
        float s = static_cast<float>(c.Width()) / w;
        for (int i = 0; i < 5; ++i) {
            float t = static_cast<float>(i) / 4.0f;
            float u = 1.0f - t;
            // Walks a quadratic curve through the same three control points as the path, so the
            // foes stand on it. The third foe, at t = 0.5, stands at about (275, 254.5). Scale
            // drops from 0.55 for the first to 0.23 for the last.
            Vec2 p = Vec2{w * 0.5f, h + 10} * (u * u) + Vec2{w * 0.35f, h * 0.8f} * (2 * u * t) +
                     Vec2{w * 0.52f, h * 0.55f} * (t * t);
            Canvas foe(c.Width(), c.Height());
            foe.SetViewAbout({80, 150}, p * s, (0.55f - 0.08f * static_cast<float>(i)) * s);
            EnemyPainter::Figure(foe, i % 2 == 0 ? 0 : 2);
            foe.Tint(Color::Hex(0x0E0E22), 0.3f);
            c.Draw(foe, 0, 0);
        }
    }
    c.Fill(cliff, Paint(Paint::ColorFn([rock](Vec2 p) {
               float n = Noise::Fbm(p.x / 50.0f, p.y / 50.0f, 3, 9);
               return rock.Lightened((n - 0.5f) * 0.4f);
           })));
    Rng rng(unitDungeon ? 31u : 32u);
    for (int i = 0; i < 7; ++i) {
        Vec2 p{rng.Range(20, w - 20), rng.Range(h * 0.5f, h)};
        // Skips points in front of the cave mouth: the opening is 150 to each side, and 170 leaves
        // 20 to spare. Skipped points aren't replaced, so seven is the upper limit.
        if (std::abs(p.x - w * 0.5f) < 170) continue;
        if (unitDungeon)
            Spike(c, p, 0.9f, rock.Lightened(0.1f), glow);
        else
            Crystal(c, p, 0.9f, rng.Uniform() < 0.5f ? glow : Color::Hex(0xB46AFF));
    }
    c.Stroke(Shape::Box(Rect{2, 2, w - 2, h - 2}, 18), 4, Palette::Gold.WithAlpha(0.9f));
    // Has to come last. It erases everything outside the rounded rectangle, including glow, rock
    // and props that reach into the corners.
    c.Fill(Shape::Box(Rect{-10, -10, w + 10, h + 10}).Subtract(Shape::Box(Rect{0, 0, w, h}, 18)),
           Palette::White, Blend::Erase);
}

// Paints a badge in its own 128 x 128 design box: a gold shield, a coloured field inset by 8 so
// that a metal rim remains, a skull and a bar across the top. The flag changes only the field's
// colour.
void BackgroundPainter::Difficulty(Canvas& c, bool unitDungeon) {
    c.SetView(static_cast<float>(c.Width()) / 128.0f);
    Color tone = unitDungeon ? Color::Hex(0xE0522A) : Color::Hex(0x3A8AE0);
    Shape shield = Shape::Polygon({{20, 18}, {108, 18}, {104, 70}, {64, 118}, {24, 70}}).Offset(4);
    c.Soft(shield.Offset(3).Translated({0, 4}), 5, Palette::Ink.WithAlpha(0.4f));
    F::MetalPart(c, shield, Palette::Gold);
    c.Fill(shield.Offset(-8), Paint::Linear({0, 20}, {0, 110}, tone.Lightened(0.3f), tone.Darkened(0.4f)));
    // Cranium and jaw are merged so they share one outline. Everything on the face mirrors about x
    // = 64, with eyes at 56 and 72 and tooth gaps at 58, 64 and 70.
    Shape skull = Shape::Circle({64, 56}, 20).Union(Shape::Box(Rect{52, 64, 76, 82}, 5));
    F::Part(c, skull, Color::Hex(0xEEE6D2), 2.5f, 3);
    c.Fill(Shape::Ellipse({56, 58}, {5.5f, 6.5f}), Palette::Ink);
    c.Fill(Shape::Ellipse({72, 58}, {5.5f, 6.5f}), Palette::Ink);
    for (float x : {58.0f, 64.0f, 70.0f}) c.Fill(Shape::Capsule({x, 74}, {x, 80}, 1.0f), Palette::Ink);
    F::MetalPart(c, Shape::Capsule({36, 26}, {92, 26}, 4), Palette::GoldLight);
}

// Registers one layer of a stage, either its ground or its cliffs. The closures copy the theme
// because the local one is gone by the time a painter stored in the catalog could run later.
void BackgroundPainter::AddStage(SpriteCatalog& catalog, const std::string& path, int stage, bool objects) {
    FieldTheme theme = FieldTheme::Stage(stage);
    if (objects)
        catalog.Add(path, 1080, 2280, [theme](Canvas& c) { Objects(c, theme); });
    else
        catalog.Add(
            path, 1080, 2280, [theme](Canvas& c) { Field(c, theme); }, true);
}

void BackgroundPainter::Register(SpriteCatalog& catalog) {
    catalog.Add(
        "Sprites/InGame/Background_Stage", 1080, 2280, [](Canvas& c) { Field(c, FieldTheme::Meadow()); },
        true);
    catalog.Add(
        "Sprites/InGame/Background_Dungeon_00", 1080, 2280,
        [](Canvas& c) { Field(c, FieldTheme::CrystalCave()); }, true);
    catalog.Add(
        "Sprites/InGame/Background_Dungeon_01", 1080, 2280,
        [](Canvas& c) { Field(c, FieldTheme::LavaCave()); }, true);
    for (int stage = 1; stage <= 10; ++stage) {
        char name[64];
        // Pads the number to two digits, so stage 1 becomes Stage01 and stage 10 stays Stage10.
        // The longer path takes 32 characters and fits the buffer. The buffer is reused for the
        // object layer, so the first AddStage call must come before the second name is written.
        std::snprintf(name, sizeof name, "Sprites/Stage/Background/Stage%02d", stage);
        AddStage(catalog, name, stage, false);
        std::snprintf(name, sizeof name, "Sprites/Stage/Object/Stage%02d", stage);
        AddStage(catalog, name, stage, true);
    }
    // Registers a thumbnail and a badge for each dungeon type. The flag is captured by value,
    // since the loop variable ends with each pass.
    for (bool unit : {false, true}) {
        std::string dungeon = unit ? "UnitDungeon" : "SkillDungeon";
        catalog.Add(
            "Sprites/UIs/Dungeon/" + dungeon + "_Thumbnail", 640, 320,
            [unit](Canvas& c) { Thumbnail(c, unit); }, true);
        catalog.Add("Sprites/UIs/Dungeon/" + dungeon + "_Difficulty", 128, 128,
                    [unit](Canvas& c) { Difficulty(c, unit); });
    }
}

} // namespace GenSprites
