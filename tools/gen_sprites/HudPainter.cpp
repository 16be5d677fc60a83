/*
 * Paints the stage icons and the two wave banners, and registers them under a common path prefix.
 * The icon functions first set a view of 96 design units, then lay down a shadow, the main shapes
 * and finally the details. Banner skips that view and works directly in the coordinates of its 512
 * by 160 picture. Colours come mostly from the shared palette, and inked outlines and shading are
 * left to Brush and Figure.
 */
#include "HudPainter.hpp"

#include "Brush.hpp"
#include "Figure.hpp"
#include "Palette.hpp"

namespace GenSprites {

namespace {

// Side of the square in which the icon coordinates are written. Banner does not use it.
constexpr float Design = 96.0f;

// Has to run before an icon's first shape, since the coordinates that follow are in design units.
// A canvas 192 wide gives a factor of 2.
void Scaled(Canvas& c) { c.SetView(static_cast<float>(c.Width()) / Design); }

// A soft drop shadow under a figure, so icons read on any button face.
void Shadow(Canvas& c, const Shape& s) {
    // The shape is grown by 2 and moved down by 3 so that a blurred rim still shows once the
    // figure covers the middle. It must therefore be drawn before the figure.
    c.Soft(s.Offset(2).Translated({0, 3}), 4, Palette::Ink.WithAlpha(0.4f));
}

} // namespace

void HudPainter::Register(SpriteCatalog& catalog) {
    const std::string hud = "Sprites/UIs/Hud/";
    catalog.Add(hud + "Menu", 96, 96, Menu);
    catalog.Add(hud + "Mission", 96, 96, Mission);
    catalog.Add(hud + "Profile", 96, 96, Profile);
    // Speed and Banner take a second argument, so a lambda fixes it and leaves the one-canvas
    // signature that the other painters already have.
    catalog.Add(hud + "Speed_1", 96, 96, [](Canvas& c) { Speed(c, 1); });
    catalog.Add(hud + "Speed_2", 96, 96, [](Canvas& c) { Speed(c, 2); });
    catalog.Add(hud + "BossSkip", 96, 96, BossSkip);
    catalog.Add(hud + "IdleChest", 96, 96, IdleChest);
    catalog.Add(hud + "Banner_Clear", 512, 160, [](Canvas& c) { Banner(c, true); });
    catalog.Add(hud + "Banner_Fail", 512, 160, [](Canvas& c) { Banner(c, false); });
}

void HudPainter::Menu(Canvas& c) {
    Scaled(c);
    Shape bars = Shape::Capsule({24, 28}, {72, 28}, 6);
    // Joining the bars first gives them a single shadow and one gradient running from the top bar
    // to the bottom one, rather than a separate gradient per bar.
    bars = bars.Union(Shape::Capsule({24, 48}, {72, 48}, 6)).Union(Shape::Capsule({24, 68}, {72, 68}, 6));
    Shadow(c, bars);
    Brush::Inked(c, bars, Paint::Linear({0, 20}, {0, 76}, Palette::White, Palette::SteelLight), 3);
}

void HudPainter::Mission(Canvas& c) {
    Scaled(c);
    Shape sheet = Shape::Box(Rect{22, 12, 74, 86}, 6);
    Shadow(c, sheet);
    Brush::Inked(c, sheet, Paint::Linear({0, 12}, {0, 86}, Palette::Parchment, Palette::ParchmentDark), 3);
    for (float y : {32.0f, 50.0f, 68.0f}) {
        Shape tick =
            Shape::Capsule({30, y}, {35, y + 5}, 2.2f).Union(Shape::Capsule({35, y + 5}, {43, y - 5}, 2.2f));
        // The tick is a short stroke down and a longer one up. For y = 32 it goes from (30, 32) to
        // (35, 37) and on to (43, 27), with the text line beside it at y 32.
        c.Fill(tick, Color::Hex(0x3E9B3A));
        c.Fill(Shape::Capsule({49, y}, {66, y}, 2.2f), Palette::LeatherDark);
    }
    // Painted last so that the clip, from y 6 to 16, overlaps the sheet's top edge at y 12.
    c.Fill(Shape::Box(Rect{36, 6, 60, 16}, 4), Palette::Bronze);
}

void HudPainter::Profile(Canvas& c) {
    Scaled(c);
    Shape head = Shape::Circle({48, 38}, 17);
    // The box cuts the ellipse at y 88, which gives the bust a flat base.
    Shape shoulders = Shape::Ellipse({48, 82}, {30, 22}).Intersect(Shape::Box(Rect{0, 0, 96, 88}));
    Shape figure = head.Union(shoulders);
    Shadow(c, figure);
    Figure::Part(c, shoulders, Palette::ButtonBlue, 3, 4);
    Figure::Part(c, head, Color::Hex(0xF2C79B), 3, 4);
    // A smith's helmet band.
    Figure::MetalPart(c, Shape::Box(Rect{30, 22, 66, 32}, 4), Palette::Steel);
}

void HudPainter::Speed(Canvas& c, int arrows) {
    Scaled(c);
    const Color face = arrows > 1 ? Palette::EmberHot : Palette::White;
    const float width = 26.0f;
    // Centres the row, less 4 units. One arrow starts at 48 - 13 - 4 = 31 and ends at 61; two
    // start at 48 - 26 - 4 = 18 and end at 74. Both rows are centred on x 46.
    const float start = 48.0f - width * static_cast<float>(arrows) * 0.5f - 4.0f;
    for (int i = 0; i < arrows; ++i) {
        const float x = start + width * static_cast<float>(i);
        // The tip is at x + 30 and the notch at x + 4. With a step of 26, the first tip lands
        // exactly in the second chevron's notch: 18 + 30 = 44 + 4 = 48.
        Shape chevron = Shape::Polygon({{x, 24}, {x + 30, 48}, {x, 72}, {x + 4, 48}});
        Shadow(c, chevron);
        Brush::Inked(c, chevron, Paint::Linear({0, 24}, {0, 72}, face, Palette::Gold), 3);
    }
}

void HudPainter::BossSkip(Canvas& c) {
    Scaled(c);
    Shape skull = Shape::Circle({56, 44}, 22).Union(Shape::Box(Rect{44, 52, 68, 72}, 5));
    Shadow(c, skull);
    Figure::Part(c, skull, Color::Hex(0xEEE6D2), 3, 4);
    c.Fill(Shape::Ellipse({48, 46}, {6, 7}), Palette::Ink);
    c.Fill(Shape::Ellipse({64, 46}, {6, 7}), Palette::Ink);
    // The glowing pupils follow the dark sockets, which would otherwise cover them, and sit one
    // unit below the socket centres.
    Figure::GlowEye(c, {48, 47}, 2.4f, Palette::Blood);
    Figure::GlowEye(c, {64, 47}, 2.4f, Palette::Blood);
    // The forward arrow: jump ahead to the boss.
    Shape arrow = Shape::Polygon({{8, 62}, {26, 62}, {26, 52}, {42, 70}, {26, 88}, {26, 78}, {8, 78}});
    Brush::Inked(c, arrow, Paint::Linear({0, 52}, {0, 88}, Palette::EmberHot, Palette::EmberDeep), 3);
}

void HudPainter::IdleChest(Canvas& c) {
    Scaled(c);
    Shape body = Shape::Box(Rect{16, 44, 80, 82}, 6);
    Shape lid = Shape::Box(Rect{14, 26, 82, 48}, 10);
    Shadow(c, body.Union(lid));
    // The glow precedes the chest, so body and lid cover its middle and what remains reads as
    // light from behind.
    c.Glow(Shape::Circle({48, 40}, 16), 22, Palette::GoldLight.WithAlpha(0.6f));
    Figure::Part(c, body, Palette::Wood, 3, 4);
    Figure::Part(c, lid, Palette::Bronze, 3, 4);
    // The straps run from y 26 to 82, the full height of lid and body together, so both must
    // already be painted.
    for (float x : {28.0f, 68.0f})
        Figure::MetalPart(c, Shape::Box(Rect{x - 4, 26, x + 4, 82}, 2), Palette::Gold);
    // The clasp spans y 42 to 56 and so bridges the lid's lower edge at y 48.
    Figure::MetalPart(c, Shape::Box(Rect{42, 42, 54, 56}, 3), Palette::Gold);
    Brush::Sparkle(c, {76, 18}, 9, Palette::White);
}

// Both outcomes share tails, band, frame and gloss; the flag picks the colours and the final
// decoration.
void HudPainter::Banner(Canvas& c, bool clear) {
    const Color top = clear ? Color::Hex(0xFFD25A) : Color::Hex(0x9A4350);
    const Color bottom = clear ? Color::Hex(0xD0761C) : Color::Hex(0x4A1C2A);
    const Color tail = clear ? Color::Hex(0x9C4E12) : Color::Hex(0x35121C);
    // The point at (36, 92) is halfway between y 44 and 140 and cuts the swallowtail notch. The
    // other tail is its mirror image about x 256, the middle of the picture.
    Shape tailL = Shape::Polygon({{6, 44}, {90, 44}, {90, 140}, {6, 140}, {36, 92}});
    Shape tailR = tailL.MirroredX(256);
    for (const Shape* t : {&tailL, &tailR}) Brush::Inked(c, *t, tail, 4);
    // Covers the inner ends of the tails: the left one reaches x 90 while the band starts at 56.
    // The tails still hang 12 units below it, to y 140 against 128.
    Shape band = Shape::Box(Rect{56, 20, 456, 128}, 14);
    c.Soft(band.Translated({0, 6}), 8, Palette::Ink.WithAlpha(0.45f));
    Brush::Inked(c, band, Paint::Linear({0, 20}, {0, 128}, top, bottom), 5);
    c.Stroke(Shape::Box(Rect{66, 30, 446, 118}, 9), 3,
             (clear ? Palette::GoldLight : Palette::Steel).WithAlpha(0.8f));
    c.Fill(Shape::Box(Rect{70, 34, 442, 56}, 8), Palette::White.WithAlpha(0.22f), Blend::Atop);
    if (clear) {
        for (Vec2 at : {Vec2{40, 24}, Vec2{472, 24}, Vec2{256, 12}})
            Brush::Sparkle(c, at, 14, Palette::White);
    } else {
        // A crack across the band: the wave was lost.
        Shape crack = Shape::Capsule({380, 30}, {366, 62}, 2)
                          .Union(Shape::Capsule({366, 62}, {392, 80}, 2))
                          .Union(Shape::Capsule({392, 80}, {372, 118}, 2));
        // The three strokes share their end points, so the crack is continuous. It runs from y 30
        // to 118, the same span as the inner frame.
        c.Fill(crack, Palette::Ink.WithAlpha(0.7f));
    }
}

} // namespace GenSprites
