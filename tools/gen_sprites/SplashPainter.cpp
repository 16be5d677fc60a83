/*
 * Paints the title screen's pictures from shapes, gradients and glows instead of loading artwork.
 * Registration hands the painters to the catalog, which later calls each with a canvas of the
 * registered size. Everything is painted back to front, so the order of calls is the depth order,
 * and moving one changes what hides what. Coordinates are design units with y growing downward,
 * and many are literals tied to the registered sizes. Scattered details come from local generators
 * with given seeds, so adding or removing a draw shifts the later ones.
 */
#include "SplashPainter.hpp"

#include "Brush.hpp"
#include "Motifs.hpp"
#include "Noise.hpp"
#include "Palette.hpp"
#include "Rng.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace GenSprites {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// A single random t serves as both height and age: an ember at t = 0 sits at the source, one at t
// = 1 is a full rise above it, smaller, dimmer and further spread.
void Embers(Canvas& c, Vec2 source, float spreadX, float rise, int count, unsigned seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        float t = rng.Uniform();
        float y = source.y - t * rise;
        // The spread widens with height: with spreadX 220 an ember lies within 66 of the source at
        // t = 0 and within 286 at t = 1, plus a sway of up to 40.
        float x = source.x + rng.Range(-spreadX, spreadX) * (0.3f + t) +
                  std::sin(t * 9.0f + rng.Range(0, 6)) * 40.0f;
        float r = rng.Range(2.0f, 5.5f) * (1.0f - t * 0.5f);
        // Fade reaches zero at t = 1, so the column thins out instead of ending in a hard line.
        float fade = (1.0f - t) * rng.Range(0.5f, 1.0f);
        Color col = Mix(Palette::EmberHot, Palette::Ember, rng.Uniform());
        c.Glow(Shape::Circle({x, y}, r * 0.6f), r * 4.0f, col.WithAlpha(0.35f * fade), Blend::Add);
        c.Fill(Shape::Circle({x, y}, r), Palette::Flame.WithAlpha(fade), Blend::Add);
    }
}

// The stone furnace with its glowing arched mouth and chimney, as one silhouette plus the mouth.
void Forge(Canvas& c, Vec2 base, float scale) {
    // The base is the middle of the furnace's foot, and lengths are multiplied by scale, so the
    // whole drawing grows upward from that point.
    Color stone = Color::Hex(0x1A1428);
    Shape body =
        Shape::Box(Rect{base.x - 210 * scale, base.y - 250 * scale, base.x + 210 * scale, base.y}, 40 * scale)
            .Union(Shape::Ellipse({base.x, base.y - 250 * scale}, {210 * scale, 120 * scale}));
    // The chimney's slanted foot starts 330 and 300 above the base, inside the dome that tops out
    // at 370, so no gap opens between them.
    Shape chimney = Shape::Polygon({{base.x + 40 * scale, base.y - 330 * scale},
                                    {base.x + 60 * scale, base.y - 560 * scale},
                                    {base.x + 150 * scale, base.y - 560 * scale},
                                    {base.x + 160 * scale, base.y - 300 * scale}});
    Shape cap = Shape::Box(
        Rect{base.x + 45 * scale, base.y - 590 * scale, base.x + 165 * scale, base.y - 550 * scale},
        6 * scale);
    // One union lets the glow and the side-to-side gradient run across body, chimney and cap
    // without seams.
    Shape all = body.Union(chimney).Union(cap);
    c.Glow(all, 90 * scale, Palette::Ember.WithAlpha(0.18f), Blend::Add);
    c.Fill(all, Paint::Linear({base.x - 210 * scale, 0}, {base.x + 210 * scale, 0}, stone.Lightened(0.08f),
                              stone.Darkened(0.3f)));
    // Stone courses catch the fire light from below.
    for (int row = 0; row < 5; ++row) {
        float y = base.y - 40 * scale - static_cast<float>(row) * 55 * scale;
        // The courses reach 10 past the walls on both sides, and the intersection trims them to
        // the body, including its rounded top.
        c.Fill(Shape::Box(Rect{base.x - 220 * scale, y - 3 * scale, base.x + 220 * scale, y + 3 * scale})
                   .Intersect(body),
               Color::Hex(0x0C0914));
        for (int k = 0; k < 5; ++k) {
            // Odd rows shift by 45, half the joint spacing, which staggers the joints like
            // brickwork. Their last joint lands at 225, outside the 210 half width, and is clipped
            // away.
            float x = base.x - 180 * scale + static_cast<float>(k) * 90 * scale + (row % 2) * 45 * scale;
            c.Fill(Shape::Box(Rect{x - 3 * scale, y - 55 * scale, x + 3 * scale, y}).Intersect(body),
                   Color::Hex(0x0C0914));
        }
    }
    // Subtracting the body moved down by 14 leaves only a band along its upper edge, the part the
    // moved copy no longer covers.
    c.Fill(body.Subtract(body.Translated({0, 14 * scale})), Palette::Ember.WithAlpha(0.5f), Blend::Atop);
    // The mouth: an arch of white-hot coals.
    Shape mouth = Shape::Box(Rect{base.x - 110 * scale, base.y - 190 * scale, base.x + 110 * scale,
                                  base.y - 20 * scale},
                             10 * scale)
                      .Union(Shape::Circle({base.x, base.y - 190 * scale}, 110 * scale))
                      .Intersect(Shape::HalfPlane({0, base.y - 20 * scale}, {0, 1}));
    c.Glow(mouth, 260 * scale, Palette::Ember.WithAlpha(0.45f), Blend::Add);
    // The widened dark shape must come before the coals, which then cover all but a 10 unit
    // border.
    c.Fill(mouth.Offset(10 * scale), Color::Hex(0x3A1A10));
    // The centre lies at the mouth's foot, so the coals are hottest there. The arch's top is 280
    // above it, 0.93 of the radius, and so almost fully the deep ember colour.
    c.Fill(mouth, Paint::Radial({base.x, base.y - 20 * scale}, 300 * scale,
                                {{0.0f, Palette::Flame},
                                 {0.3f, Palette::EmberHot},
                                 {0.65f, Palette::Ember},
                                 {1.0f, Palette::EmberDeep}}));
    // Licks of flame inside the mouth.
    Rng rng(77);
    for (int i = 0; i < 9; ++i) {
        // Nine licks 22 apart have their feet from -90 to 86, within the mouth's half width of
        // 110; their random bends may still leave it, hence the intersection below.
        float x = base.x - 90 * scale + static_cast<float>(i) * 22 * scale;
        float h = rng.Range(60, 150) * scale;
        Shape lick = Shape::Curve(
            {x, base.y - 20 * scale}, {x + rng.Range(-25, 25) * scale, base.y - 20 * scale - h * 0.6f},
            {x + rng.Range(-20, 20) * scale, base.y - 20 * scale - h}, rng.Range(10, 18) * scale, 1 * scale);
        c.Soft(lick.Intersect(mouth), 6 * scale,
               Mix(Palette::EmberHot, Palette::Flame, rng.Uniform()).WithAlpha(0.6f));
    }
    // Smoke from the chimney.
    for (int i = 0; i < 7; ++i) {
        // Dividing by 6 makes the seven puffs run from exactly 0 to 1: the first starts just over
        // the cap, and later ones drift right, swell and fade out.
        float t = static_cast<float>(i) / 6.0f;
        Vec2 p{base.x + 105 * scale + std::sin(t * 3.0f) * 60 * scale + t * 90 * scale,
               base.y - 600 * scale - t * 420 * scale};
        c.Soft(Shape::Circle(p, (40 + t * 80) * scale), (40 + t * 90) * scale,
               Color::Hex(0x5A527E).WithAlpha(0.45f * (1.0f - t)));
    }
}

} // namespace

// The final true asks for dithering in the 8-bit conversion. Background and Glow are mostly wide,
// slow gradients, where banding would show. A changed size here needs matching changes in the
// painter's literals, except in Logo, which scales itself by its width.
void SplashPainter::Register(SpriteCatalog& catalog) {
    catalog.Add("Sprites/Splash/Background", 1080, 2280, Background, true);
    catalog.Add("Sprites/Splash/Star", 64, 64, Star);
    catalog.Add("Sprites/Splash/Logo", 900, 360, Logo);
    catalog.Add("Sprites/Splash/Glow", 256, 256, Glow, true);
}

// Builds the shape as a function of position, negative inside. The step must be above zero, since
// it divides the width and the x coordinate.
Shape SplashPainter::Ridge(float width, float minY, float maxY, float bottom, unsigned seed, float step) {
    Rng rng(seed);
    std::vector<float> heights;
    // The extra points cover one step left of zero and the stretch past the right edge. Width 1080
    // with step 120 gives 9 + 3 = 12 heights.
    int n = static_cast<int>(width / step) + 3;
    // Heights are y values, so a larger one lies lower. The loop below pushes odd points down into
    // saddles: between 1180 and 1480 it adds 135, and a draw of 1400 is capped at 1480.
    for (int i = 0; i < n; ++i) heights.push_back(rng.Range(minY, maxY));
    // Peaks alternate with saddles so the line reads as mountains, not noise.
    for (std::size_t i = 1; i < heights.size(); i += 2)
        heights[i] = std::min(maxY, heights[i] + (maxY - minY) * 0.45f);
    // The heights are captured by copy because the shape outlives this call. The bounds start a
    // step above minY to leave room for noise lifting the line.
    return Shape(Rect{-step, minY - step, width + step, bottom}, [heights, step, seed, bottom](Vec2 p) {
        // The first height sits at x = -step, hence the + 1: x = 300 with step 120 gives 3.5,
        // halfway between heights 3 and 4. The upper clamp keeps i + 1 a valid index.
        float fx = std::clamp(p.x / step + 1.0f, 0.0f, static_cast<float>(heights.size() - 2));
        auto i = static_cast<std::size_t>(fx);
        float t = fx - static_cast<float>(i);
        float h = heights[i] + (heights[i + 1] - heights[i]) * t;
        h += (Noise::Fbm(p.x * 0.02f, 0.5f, 3, seed) - 0.5f) * step * 0.35f;
        // The larger of the two terms is negative only below the ridge line and above bottom. It
        // measures a vertical gap, not the shortest distance to a slope.
        return std::max(h - p.y, p.y - bottom);
    });
}

void SplashPainter::NightSky(Canvas& c, float horizonY, unsigned seed) {
    // The sky fills the whole canvas, so it has to be painted first, after any view is set. Keep
    // horizonY well above 86, or the large stars' range from 60 to 0.7 of it closes up.
    Vec2 size = c.DesignSize();
    c.FillAll(Paint::Linear({0, 0}, {0, horizonY},
                            {{0.0f, Color::Hex(0x05071A)},
                             {0.45f, Palette::Night},
                             {0.75f, Palette::Indigo},
                             {0.9f, Palette::Dusk},
                             {1.0f, Palette::Horizon}}));
    // A faint band of milky light across the sky.
    c.Soft(Shape::Capsule({-100, horizonY * 0.15f}, {size.x + 100, horizonY * 0.55f}, 90), 260,
           Color::Hex(0x6E6AB8).WithAlpha(0.14f), Blend::Add);
    Rng rng(seed);
    for (int i = 0; i < 260; ++i) {
        Vec2 p{rng.Range(0, size.x), rng.Range(0, horizonY * 0.95f)};
        // Depth is 1 at the top and 0.05 for the lowest stars, which scales their alpha to about a
        // third, as if seen through haze.
        float depth = 1.0f - p.y / horizonY;
        float r = rng.Range(0.8f, 2.4f);
        float a = rng.Range(0.35f, 1.0f) * (0.3f + 0.7f * depth);
        Color col = Mix(Palette::White, Color::Hex(0xBFD4FF), rng.Uniform());
        c.Fill(Shape::Circle(p, r), col.WithAlpha(a), Blend::Add);
    }
    for (int i = 0; i < 14; ++i) {
        // The margin of 40 at the sides exceeds the largest sparkle radius of 22, so arms are not
        // cut off.
        Vec2 p{rng.Range(40, size.x - 40), rng.Range(60, horizonY * 0.7f)};
        float r = rng.Range(10, 22);
        Brush::Sparkle(c, p, r, Palette::White.WithAlpha(0.9f), 0.0f);
    }
    // The moon, a pale crescent with a halo.
    Vec2 moon{size.x * 0.76f, horizonY * 0.2f};
    // The moon follows the canvas width: 1080 gives a radius of about 70.
    float mr = size.x * 0.065f;
    c.Glow(Shape::Circle(moon, mr), mr * 3.5f, Color::Hex(0xFFE9C2).WithAlpha(0.22f), Blend::Add);
    // The cutting disc is nearly as large and shifted up and to the right by about half a radius,
    // so it breaks through that side and leaves a crescent at the lower left.
    c.Fill(
        Shape::Circle(moon, mr).Subtract(Shape::Circle(moon + Vec2{mr * 0.45f, -mr * 0.2f}, mr * 0.9f)),
        Paint::Linear(moon - Vec2{mr, mr}, moon + Vec2{mr, mr}, Color::Hex(0xFFF6DE), Color::Hex(0xF2C98A)));
}

void SplashPainter::Background(Canvas& c) {
    const float w = 1080;
    const float h = 2280;
    // The sky gradient ends here, behind the ridges. The far line can dip to about 1480, so the
    // visible sky stops a little past the 0.9 stop.
    const float horizon = 1620;
    NightSky(c, horizon, 11);
    // Three ridges, each nearer one darker and less hazy.
    Shape far = Ridge(w, 1180, 1480, h, 3, 120);
    c.Fill(far, Paint::Linear({0, 1180}, {0, 1620}, Color::Hex(0x5A5498), Color::Hex(0x4A3C7C)));
    // Snow on the far peaks, lit by the moon.
    c.Fill(far.Subtract(far.Translated({6, 18})),
           Paint::Linear({0, 1180}, {0, 1420}, Color::Hex(0xDCD8FF).WithAlpha(0.6f),
                         Color::Hex(0xDCD8FF).WithAlpha(0.0f)));
    // Like the other ridges, this one runs down to the picture's bottom, so no sky shows between
    // layers; nearer ones simply cover it.
    Shape mid = Ridge(w, 1390, 1620, h, 5, 150);
    c.Fill(mid, Paint::Linear({0, 1390}, {0, 1760}, Color::Hex(0x2E2A62), Color::Hex(0x2A2050)));
    c.Fill(mid.Subtract(mid.Translated({5, 10})), Color::Hex(0x8F86D8).WithAlpha(0.35f), Blend::Atop);
    Shape nearHills = Ridge(w, 1640, 1760, h, 9, 200);
    c.Fill(nearHills, Paint::Linear({0, 1640}, {0, 1840}, Color::Hex(0x1C1534), Color::Hex(0x120C20)));
    // Ground and the fire light spilling over it.
    c.Fill(Shape::Box(Rect{-10, 1790, w + 10, h + 10}),
           Paint::Linear({0, 1790}, {0, h}, Color::Hex(0x130D20), Color::Hex(0x07050C)));
    // The light goes down before the furnace, which then stands in front of its own glow.
    c.Glow(Shape::Ellipse({560, 2010}, {260, 60}), 430, Palette::Ember.WithAlpha(0.24f), Blend::Add);
    Forge(c, {560, 2020}, 0.95f);
    // The anvil on its stump in front, rim-lit by the fire.
    Shape stump = Shape::Box(Rect{200, 2130, 380, 2215}, 10);
    c.Fill(stump, Paint::Linear({200, 0}, {380, 0}, Color::Hex(0x120C14), Color::Hex(0x2A1610)));
    // The ellipse is as wide as the stump and centred near its upper edge, so it reads as the cut
    // top face.
    c.Fill(Shape::Ellipse({290, 2132}, {90, 12}), Color::Hex(0x3A2214));
    Shape anvil = Motifs::Anvil({300, 1985}, 300);
    c.Fill(anvil, Color::Hex(0x0D0A16));
    // Moving the copy left and down leaves the upper and right edges, the side that faces the
    // furnace.
    c.Fill(anvil.Subtract(anvil.Translated({-7, 9})), Palette::EmberHot.WithAlpha(0.9f), Blend::Atop);
    // Foreground ground lip.
    c.Fill(Shape::Box(Rect{-10, 2205, w + 10, h + 10}, 0), Color::Hex(0x07050D));
    // Embers come after the solid shapes so that they float in front: the first swarm rises from
    // the furnace mouth, the second from the anvil.
    Embers(c, {560, 1900}, 220, 900, 90, 21);
    Embers(c, {300, 2000}, 120, 500, 30, 22);
    // A gentle vignette pulls the eye to the middle.
    c.FillAll(Paint::Radial({540, 1140}, 1500,
                            {{0.0f, Palette::Ink.WithAlpha(0.0f)},
                             {0.7f, Palette::Ink.WithAlpha(0.0f)},
                             {1.0f, Palette::Ink.WithAlpha(0.55f)}}));
}

void SplashPainter::Star(Canvas& c) {
    Vec2 m{32, 32};
    c.Glow(Shape::Circle(m, 3), 22, Color::Hex(0xFFF2D0).WithAlpha(0.55f), Blend::Add);
    c.Fill(Shape::Star(m, 4, 30, 3.2f),
           Paint::Radial(m, 30, Palette::White, Color::Hex(0xFFE2A0).WithAlpha(0.2f)));
    // The shorter star is turned by 45 degrees, so its points fall between the long ones and make
    // eight rays.
    c.Fill(Shape::Star(m, 4, 14, 2.5f, Pi / 4.0f),
           Paint::Radial(m, 14, Palette::White, Palette::White.WithAlpha(0.2f)));
    c.Fill(Shape::Circle(m, 4.5f), Palette::White);
}

void SplashPainter::Glow(Canvas& c) {
    Vec2 m{128, 128};
    // Only alpha changes, and it reaches zero at radius 128, the middle of each side, so the
    // square's edge does not show.
    c.FillAll(Paint::Radial(m, 128,
                            {{0.0f, Palette::White.WithAlpha(1.0f)},
                             {0.2f, Palette::White.WithAlpha(0.75f)},
                             {0.45f, Palette::White.WithAlpha(0.32f)},
                             {0.7f, Palette::White.WithAlpha(0.1f)},
                             {1.0f, Palette::White.WithAlpha(0.0f)}}));
}

void SplashPainter::Logo(Canvas& c) {
    // The emblem only: the game sets the title below it as a label.
    const Vec2 mid{450, 180};
    const float pi = std::numbers::pi_v<float>;
    // The emblem gets its own canvas so that the outline near the end follows only its silhouette.
    // The outer glow and the sparkles go straight onto c and stay free of ink.
    Canvas art(c.Width(), c.Height());
    art.SetView(static_cast<float>(c.Width()) / 900.0f);
    // The gradient spans y 30 to 330, exactly the badge's height. The hilt reuses it and so takes
    // the tone of its own height.
    Paint gold = Brush::Metal(Palette::Gold, {0, 30}, {0, 330});
    // Gold wings spread to both sides.
    for (int side = -1; side <= 1; side += 2) {
        // From first to last the feathers get shorter, thinner and lower, each overlapping the one
        // before. Their roots lie within 150 of the middle, so the badge painted later hides them.
        for (int i = 0; i < 4; ++i) {
            float t = static_cast<float>(i) / 3.0f;
            Vec2 root = mid + Vec2{side * (110.0f + 30.0f * t), -30.0f + 40.0f * t};
            Vec2 tip = mid + Vec2{side * (390.0f - 70.0f * t), -110.0f + 95.0f * t};
            Vec2 bend = Lerp(root, tip, 0.5f) + Vec2{0, -40.0f + 10.0f * t};
            Shape feather = Shape::Curve(root, bend, tip, 26.0f - 4.0f * t, 5.0f);
            art.Fill(feather.Offset(5), Palette::Ink);
            art.Fill(feather, Brush::Metal(Mix(Palette::Gold, Palette::GoldLight, 0.3f * t),
                                           tip - Vec2{0, 40}, root + Vec2{0, 40}));
            art.Fill(Shape::Curve(root, bend, tip, 3.0f, 1.0f), Palette::GoldDark.WithAlpha(0.7f),
                     Blend::Atop);
        }
    }
    // The badge: a dark field in a riveted gold rim.
    Shape badge = Shape::Circle(mid, 150);
    // Shrinking discs leave rings: ink to 156, gold to 150, dark gold to 128, the field to 124.
    art.Fill(badge.Offset(6), Palette::Ink);
    art.Fill(badge, gold);
    Shape field = Shape::Circle(mid, 124);
    art.Fill(field.Offset(4), Palette::GoldDark);
    art.Fill(field,
             Paint::Radial(
                 mid + Vec2{0, 40}, 150,
                 {{0.0f, Color::Hex(0x6A2A1A)}, {0.45f, Color::Hex(0x2A1A3A)}, {1.0f, Palette::NightDeep}}));
    art.Glow(Shape::Ellipse(mid + Vec2{0, 90}, {60, 20}), 80, Palette::Ember.WithAlpha(0.6f), Blend::Atop);
    for (int i = 0; i < 12; ++i) {
        // Twelve rivets stand 30 degrees apart at radius 137, midway between the field's edge and
        // the badge's.
        Vec2 p = mid + Vec2::FromAngle(static_cast<float>(i) * pi / 6.0f, 137);
        art.Fill(Shape::Circle(p, 5.5f), Palette::Ink.WithAlpha(0.6f));
        art.Fill(Shape::Circle(p - Vec2{1, 1}, 4), Palette::GoldLight);
    }
    // Crossed sword and hammer behind the anvil.
    const float tilt = pi / 4.0f;
    Vec2 guard = mid + Vec2{-58, 58};
    Shape blade = Motifs::SwordBlade(guard, 250, tilt);
    Shape hilt = Motifs::SwordGuard(guard, 250, tilt).Union(Motifs::SwordPommel(guard, 250, tilt));
    Shape grip = Motifs::SwordGrip(guard, 250, tilt);
    Vec2 head = mid + Vec2{-82, -82};
    Shape hammerHead = Motifs::HammerHead(head, 120, -tilt);
    Shape handle = Shape::Capsule(head + Vec2{10, 10}, mid + Vec2{70, 70}, 9, 11);
    // Ink goes under all five parts before any gets its colour, so no part's outline cuts across
    // another's finished surface.
    for (const Shape* s : {&handle, &hammerHead, &blade, &hilt, &grip}) art.Fill(s->Offset(6), Palette::Ink);
    art.Fill(handle, Paint::Linear(head, mid + Vec2{70, 70}, Palette::Leather.Lightened(0.25f),
                                   Palette::LeatherDark));
    art.Fill(hammerHead, Brush::Metal(Palette::Steel, head - Vec2{50, 50}, head + Vec2{50, 50}));
    Brush::RimLight(art, hammerHead, 6);
    art.Fill(blade, Brush::Metal(Palette::SteelLight, mid - Vec2{120, 0}, mid + Vec2{120, 0}));
    // The plane's edge passes through the guard along the blade's 45 degree axis, so only one half
    // is darkened and a ridge seems to run down the middle.
    art.Fill(blade.Intersect(Shape::HalfPlane(guard, Vec2{-1, -1})), Palette::Ink.WithAlpha(0.2f),
             Blend::Atop);
    art.Fill(grip, Paint::Linear(guard, guard + Vec2{-40, 40}, Palette::Leather, Palette::LeatherDark));
    art.Fill(hilt, gold);
    // The anvil, gold, in front.
    Shape anvil = Motifs::Anvil(mid + Vec2{12, 18}, 250);
    // The anvil comes after sword and hammer and hides part of their crossing.
    art.Fill(anvil.Offset(7), Palette::Ink);
    art.Fill(anvil, Brush::Metal(Palette::Gold, mid + Vec2{0, 18}, mid + Vec2{0, 145}));
    Brush::RimLight(art, anvil, 7, 0.5f, 0.35f);
    art.Fill(Shape::Box(Rect{mid.x - 60, mid.y + 22, mid.x + 110, mid.y + 27}, 2),
             Palette::White.WithAlpha(0.6f), Blend::Atop);
    // Sparks from the last blow.
    Rng rng(4);
    for (int i = 0; i < 9; ++i) {
        Vec2 p = mid + Vec2{rng.Range(-70, 90), rng.Range(-20, 10)};
        art.Glow(Shape::Circle(p, 2), 8, Palette::EmberHot.WithAlpha(0.9f));
        art.Fill(Shape::Circle(p, 2.2f), Palette::Flame);
    }
    art.AddOutline(2.0f, Palette::Ink);
    // This canvas needs the same view as art, or the glow and sparkles would not line up with the
    // copied emblem.
    c.SetView(static_cast<float>(c.Width()) / 900.0f);
    c.Glow(Shape::Circle(mid, 150), 30, Palette::Ember.WithAlpha(0.45f));
    c.Draw(art, 0, 0);
    Brush::Sparkle(c, mid + Vec2{-95, 10}, 26, Palette::White);
    Brush::Sparkle(c, mid + Vec2{118, -118}, 20, Palette::White);
    Brush::Sparkle(c, mid + Vec2{-330, -100}, 14, Palette::White.WithAlpha(0.9f));
}

} // namespace GenSprites
