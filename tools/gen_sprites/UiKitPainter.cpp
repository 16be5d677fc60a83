/*
 * Draws the shared interface parts and registers them by path. The painters work in fixed
 * coordinates with y growing downward and layer from back to front, typically shadow, dark rim,
 * coloured face and gloss. Buttons share RaisedFace; the arrow, check and ad icons share Symbol.
 * Names and insets are tied to SpriteMetaRules, which picks nine-slice borders by path, so
 * corners, studs and tails have to stay inside those borders or they stretch.
 */
#include "UiKitPainter.hpp"

#include "Brush.hpp"
#include "Palette.hpp"

#include <cmath>
#include <numbers>

namespace GenSprites {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

void Solid(Canvas& c, Color color) { c.FillAll(color); }

// A raised, glossy face: dark rim, a darker lip below for depth, the face, a soft gloss on top.
void RaisedFace(Canvas& c, const Shape& outer, const Shape& face, const Shape& lip, const Shape& gloss,
                Color color, float top, float bottom) {
    // Drawn first and moved 4 px down, so it shows mainly below the rim.
    c.Soft(outer.Translated({0, 4}), 6, Palette::Ink.WithAlpha(0.35f));
    c.Fill(outer, color.Darkened(0.7f));
    // The face covers most of the lip, and what stays visible at the bottom gives the depth. The
    // top and bottom arguments are the y range of the gradients and must suit the face shape
    // passed in.
    c.Fill(lip, color.Darkened(0.38f));
    c.Fill(face,
           Paint::Linear({0, top}, {0, bottom},
                         {{0.0f, color.Lightened(0.3f)}, {0.55f, color}, {1.0f, color.Darkened(0.12f)}}));
    c.Fill(gloss, Paint::Linear({0, top}, {0, top + (bottom - top) * 0.5f}, Palette::White.WithAlpha(0.45f),
                                Palette::White.WithAlpha(0.06f)));
    c.Stroke(face, 2.0f, color.Lightened(0.45f).WithAlpha(0.5f), Blend::Atop);
}

void Symbol(Canvas& c, const Shape& s, const Paint& paint, float outline) {
    // Grown by the outline width, so the shadow fits the outlined shape and not the bare one.
    c.Soft(s.Offset(outline).Translated({0, 3}), 4, Palette::Ink.WithAlpha(0.35f));
    Brush::Inked(c, s, paint, outline);
}

} // namespace

void UiKitPainter::Register(SpriteCatalog& catalog) {
    const std::string common = "Sprites/UIs/Common/";
    catalog.Add(common + "Panel", 128, 128, [](Canvas& c) { Panel(c, false); });
    catalog.Add(common + "PanelDark", 128, 128, [](Canvas& c) { Panel(c, true); });
    // Renaming one of these can lose its border, since the rules match the "Button_" prefix.
    catalog.Add(common + "Button_Orange", 192, 96, [](Canvas& c) { Button(c, Palette::ButtonOrange); });
    catalog.Add(common + "Button_Blue", 192, 96, [](Canvas& c) { Button(c, Palette::ButtonBlue); });
    catalog.Add(common + "Button_Green", 192, 96, [](Canvas& c) { Button(c, Palette::ButtonGreen); });
    catalog.Add(common + "Button_Gray", 192, 96, [](Canvas& c) { Button(c, Palette::ButtonGray); });
    catalog.Add(common + "Button_Red", 192, 96, [](Canvas& c) { Button(c, Color::Hex(0xD9473B)); });
    // The "Button_Round" prefix is excluded from the button border, as a circle has no straight
    // middle to stretch.
    catalog.Add(common + "Button_Round", 128, 128, [](Canvas& c) { RoundButton(c, Palette::ButtonOrange); });
    catalog.Add(common + "Button_Round_Blue", 128, 128,
                [](Canvas& c) { RoundButton(c, Palette::ButtonBlue); });
    catalog.Add(common + "Button_Round_Gray", 128, 128,
                [](Canvas& c) { RoundButton(c, Palette::SlateLight); });
    catalog.Add(common + "Tab_On", 160, 80, [](Canvas& c) { Tab(c, true); });
    catalog.Add(common + "Tab_Off", 160, 80, [](Canvas& c) { Tab(c, false); });
    catalog.Add(common + "Bar_Back", 64, 24, BarBack);
    catalog.Add(common + "Bar_Fill", 64, 24, [](Canvas& c) { BarFill(c, Palette::EmberHot); });
    catalog.Add(common + "Bar_Fill_Red", 64, 24, [](Canvas& c) { BarFill(c, Color::Hex(0xE8413A)); });
    catalog.Add(common + "Bar_Fill_Green", 64, 24, [](Canvas& c) { BarFill(c, Color::Hex(0x5CCB4E)); });
    catalog.Add(common + "Bar_Fill_Blue", 64, 24, [](Canvas& c) { BarFill(c, Color::Hex(0x4CA6F5)); });
    catalog.Add(common + "Bar_Fill_White", 64, 24, [](Canvas& c) { BarFill(c, Color::Hex(0xF4F4F4)); });
    // One flat colour, so 4 x 4 is enough for any size it is stretched to.
    catalog.Add(common + "Dim", 4, 4, [](Canvas& c) { Solid(c, Color::Hex(0x000000)); });
    catalog.Add(common + "White", 4, 4, [](Canvas& c) { Solid(c, Palette::White); });
    catalog.Add(common + "Badge", 48, 48, Badge);
    catalog.Add(common + "Lock", 96, 96, Lock);
    catalog.Add(common + "Close", 96, 96, Close);
    catalog.Add(common + "Arrow", 96, 96, [](Canvas& c) { Arrow(c, 0.0f, Palette::Gold); });
    catalog.Add(common + "Pointer", 160, 160, [](Canvas& c) { Arrow(c, Pi / 2.0f, Palette::Gold); });
    catalog.Add(common + "Check", 96, 96, Check);
    catalog.Add(common + "Toast", 96, 64, Toast);
    catalog.Add(common + "Shine", 256, 256, Shine);
    catalog.Add(common + "Ad", 96, 96, Ad);
    catalog.Add(common + "Ribbon", 256, 96, Ribbon);
    // The icon paths the interface code asks for by name.
    catalog.Add("Sprites/UIs/Icon/Lock", 96, 96, Lock);
    // With y downward, a negative angle turns the right-pointing arrow up and a positive one turns
    // it down.
    catalog.Add("Sprites/UIs/Icon/Up", 96, 96, [](Canvas& c) { Arrow(c, -Pi / 2.0f, Color::Hex(0x5CD65A)); });
    catalog.Add("Sprites/UIs/Icon/Down", 96, 96,
                [](Canvas& c) { Arrow(c, Pi / 2.0f, Color::Hex(0xF04A3E)); });
}

// The rounded corners and studs lie within the 32 px border that SpriteMetaRules gives panels: the
// largest radius is 26 and a stud ends at 12 + 5.5 = 17.5.
void UiKitPainter::Panel(Canvas& c, bool dark) {
    Color rim = dark ? Color::Hex(0x0A0C1A) : Color::Hex(0x3B2312);
    Color band = dark ? Palette::SlateLight : Palette::Leather;
    Color fillTop = dark ? Color::Hex(0x2A3158) : Palette::Parchment;
    Color fillBottom = dark ? Color::Hex(0x1A1F3C) : Palette::ParchmentDark;
    c.Fill(Shape::Box(Rect{0, 0, 128, 128}, 26), rim);
    // Each inset takes the same amount off the radius of 26 (3 gives 23, 10 gives 16, 15 gives
    // 11), which keeps the nested corners concentric.
    c.Fill(Shape::Box(Rect{3, 3, 125, 125}, 23),
           Paint::Linear({0, 3}, {0, 125}, band.Lightened(0.25f), band.Darkened(0.25f)));
    Shape inner = Shape::Box(Rect{10, 10, 118, 118}, 16);
    c.Fill(inner.Offset(1.5f), rim.WithAlpha(0.8f));
    c.Fill(inner, Paint::Linear({0, 10}, {0, 118}, fillTop, fillBottom));
    // A soft inner shadow under the top edge makes the face sit below the frame.
    c.Soft(inner.Subtract(inner.Translated({0, 6})), 6, Palette::Ink.WithAlpha(dark ? 0.45f : 0.22f),
           Blend::Atop);
    c.Stroke(Shape::Box(Rect{15, 15, 113, 113}, 11), 2.0f,
             (dark ? Palette::Gold : Palette::GoldDark).WithAlpha(0.55f));
    for (Vec2 p : {Vec2{12, 12}, Vec2{116, 12}, Vec2{12, 116}, Vec2{116, 116}}) {
        c.Fill(Shape::Circle(p, 5.5f), rim);
        c.Fill(Shape::Circle(p, 4.0f),
               Paint::Radial(p - Vec2{1.5f, 1.5f}, 5, Palette::GoldLight, Palette::GoldDark));
    }
}

// The face ends at y 78 and the lip at 86, so 8 px of lip show below. The free rows under y 90
// leave room for the shadow. The outer corner ends at 2 + 30 = 32, inside the 40 px border.
void UiKitPainter::Button(Canvas& c, Color face) {
    Shape outer = Shape::Box(Rect{2, 2, 190, 90}, 30);
    Shape lip = Shape::Box(Rect{6, 10, 186, 86}, 26);
    Shape top = Shape::Box(Rect{6, 6, 186, 78}, 26);
    Shape gloss = Shape::Box(Rect{16, 10, 176, 40}, 15);
    RaisedFace(c, outer, top, lip, gloss, face, 6, 78);
}

// Face and lip are circles with different centres: the face ends at y 60 + 53 = 113 and the lip at
// 66 + 54 = 120, so 7 px of lip show at the bottom.
void UiKitPainter::RoundButton(Canvas& c, Color face) {
    Vec2 m{64, 62};
    Shape outer = Shape::Circle(m, 58);
    Shape lip = Shape::Circle(m + Vec2{0, 4}, 54);
    Shape top = Shape::Circle(m - Vec2{0, 2}, 53);
    Shape gloss = Shape::Ellipse(m - Vec2{0, 26}, {36, 20});
    RaisedFace(c, outer, top, lip, gloss, face, 9, 115);
}

void UiKitPainter::Tab(Canvas& c, bool on) {
    Color face = on ? Palette::Parchment : Palette::Slate;
    Color rim = on ? Color::Hex(0x3B2312) : Color::Hex(0x0A0C1A);
    // The box runs on to y 100 and is cut at 80, so its lower corners fall away and the tab ends
    // in a flat edge.
    Shape outer = Shape::Box(Rect{2, 2, 158, 100}, 22).Intersect(Shape::HalfPlane({0, 80}, {0, 1}));
    Shape inner = Shape::Box(Rect{6, 6, 154, 100}, 18).Intersect(Shape::HalfPlane({0, 80}, {0, 1}));
    c.Fill(outer, rim);
    c.Fill(inner, Paint::Linear({0, 6}, {0, 80}, on ? face : face.Lightened(0.12f),
                                on ? Palette::ParchmentDark : face.Darkened(0.2f)));
    // Subtracting the shape moved down by 5 px leaves a light strip along the top edge.
    c.Fill(inner.Subtract(inner.Translated({0, 5})), Palette::White.WithAlpha(on ? 0.6f : 0.15f),
           Blend::Atop);
    // Both ends reach 2 px into the 32 px side borders, so the line grows with a stretched tab.
    if (on) c.Fill(Shape::Box(Rect{30, 8, 130, 12}, 2), Palette::Gold.WithAlpha(0.8f));
}

void UiKitPainter::BarBack(Canvas& c) {
    Shape outer = Shape::Box(Rect{0.5f, 0.5f, 63.5f, 23.5f}, 9);
    c.Fill(outer, Color::Hex(0x0B0812));
    // The same box as in BarFill, so a fill laid over this sprite at equal size matches the trough
    // exactly.
    Shape inner = Shape::Box(Rect{2.5f, 2.5f, 61.5f, 21.5f}, 7);
    c.Fill(inner, Paint::Linear({0, 2}, {0, 22}, Color::Hex(0x120E20), Color::Hex(0x2A2440)));
}

void UiKitPainter::BarFill(Canvas& c, Color color) {
    Shape bar = Shape::Box(Rect{2.5f, 2.5f, 61.5f, 21.5f}, 7);
    c.Fill(bar,
           Paint::Linear({0, 2}, {0, 22},
                         {{0.0f, color.Lightened(0.45f)}, {0.45f, color}, {1.0f, color.Darkened(0.3f)}}));
    c.Fill(Shape::Box(Rect{6, 4.5f, 58, 9}, 2.5f), Palette::White.WithAlpha(0.45f), Blend::Atop);
}

void UiKitPainter::Badge(Canvas& c) {
    Vec2 m{24, 24};
    c.Soft(Shape::Circle(m + Vec2{0, 2}, 20), 4, Palette::Ink.WithAlpha(0.4f));
    // Radius 20 against 16.5 leaves a white ring of 3.5 px around the red.
    c.Fill(Shape::Circle(m, 20), Palette::White);
    c.Fill(Shape::Circle(m, 16.5f),
           Paint::Linear({0, 8}, {0, 40}, Color::Hex(0xFF6B5A), Color::Hex(0xC81E1E)));
    c.Fill(Shape::Ellipse(m - Vec2{0, 8}, {10, 5.5f}), Palette::White.WithAlpha(0.45f));
}

void UiKitPainter::Lock(Canvas& c) {
    // The ring has radius 19 and thickness 9, so its arms span x 24.5 to 33.5 and 62.5 to 71.5,
    // just where the two legs continue. The cut at y 44 keeps the upper arch.
    Shape shackle = Shape::Ring({48, 40}, 19, 9)
                        .Intersect(Shape::HalfPlane({0, 44}, {0, 1}))
                        .Union(Shape::Box(Rect{24.5f, 38, 33.5f, 52}))
                        .Union(Shape::Box(Rect{62.5f, 38, 71.5f, 52}));
    Shape body = Shape::Box(Rect{18, 44, 78, 88}, 10);
    c.Soft(body.Union(shackle).Offset(4).Translated({0, 3}), 4, Palette::Ink.WithAlpha(0.35f));
    Brush::Inked(c, shackle, Brush::Metal(Palette::Steel, {25, 20}, {72, 50}), 3.5f);
    // Drawn after the shackle to hide the ends of its legs, which reach y 52 inside the body.
    Brush::Inked(c, body, Brush::Metal(Palette::Gold, {0, 44}, {0, 88}), 3.5f);
    Brush::RimLight(c, body, 4);
    Shape hole = Shape::Circle({48, 62}, 6).Union(Shape::Polygon({{45, 64}, {51, 64}, {53, 78}, {43, 78}}));
    c.Fill(hole, Palette::Ink);
}

void UiKitPainter::Close(Canvas& c) {
    Vec2 m{48, 47};
    c.Soft(Shape::Circle(m + Vec2{0, 3}, 42), 5, Palette::Ink.WithAlpha(0.4f));
    c.Fill(Shape::Circle(m, 42), Color::Hex(0x4A1010));
    c.Fill(Shape::Circle(m, 38), Paint::Linear({0, 9}, {0, 85}, Color::Hex(0xFF6F5E), Color::Hex(0xB3201B)));
    c.Fill(Shape::Ellipse(m - Vec2{0, 18}, {26, 14}), Palette::White.WithAlpha(0.3f));
    Shape x = Shape::Capsule(m + Vec2{-15, -15}, m + Vec2{15, 15}, 6.5f)
                  .Union(Shape::Capsule(m + Vec2{15, -15}, m + Vec2{-15, 15}, 6.5f));
    // A copy grown by 2.5 px under the white cross acts as its outline.
    c.Fill(x.Offset(2.5f), Color::Hex(0x6A1212));
    c.Fill(x, Palette::White);
}

void UiKitPainter::Arrow(Canvas& c, float angle, Color color) {
    Vec2 m{48, 48};
    // Points right at angle 0 and turns about the centre of a 96 x 96 box.
    Shape arrow = Shape::Polygon({{16, 38}, {50, 38}, {50, 20}, {82, 48}, {50, 76}, {50, 58}, {16, 58}})
                      .Offset(3)
                      .Rotated(angle, m);
    // The gradient is not rotated, so the light comes from the top whichever way the arrow points.
    Symbol(c, arrow, Paint::Linear({0, 18}, {0, 78}, color.Lightened(0.4f), color.Darkened(0.25f)), 3.5f);
    c.Fill(arrow.Subtract(arrow.Translated({0, 5})), Palette::White.WithAlpha(0.45f), Blend::Atop);
}

void UiKitPainter::Check(Canvas& c) {
    Shape check = Shape::Capsule({20, 50}, {40, 70}, 8).Union(Shape::Capsule({40, 70}, {76, 26}, 8));
    Color green = Color::Hex(0x4FCB4A);
    Symbol(c, check, Paint::Linear({0, 20}, {0, 78}, green.Lightened(0.4f), green.Darkened(0.25f)), 3.5f);
}

void UiKitPainter::Toast(Canvas& c) {
    // The corner ends at 1 + 24 = 25, just inside the 26 px border.
    Shape pill = Shape::Box(Rect{1, 1, 95, 63}, 24);
    c.Fill(pill, Color::Hex(0x0A0A16).WithAlpha(0.82f));
    c.Stroke(Shape::Box(Rect{3, 3, 93, 61}, 22), 1.5f, Palette::Gold.WithAlpha(0.45f));
}

void UiKitPainter::Shine(Canvas& c) {
    Vec2 m{128, 128};
    for (int i = 0; i < 12; ++i) {
        // Twelve rays at 30 degree steps, each 0.24 rad (about 14 degrees) wide, leave gaps of
        // about 16 degrees.
        float a = static_cast<float>(i) * Pi / 6.0f;
        Shape ray =
            Shape::Polygon({m, m + Vec2::FromAngle(a - 0.12f, 128), m + Vec2::FromAngle(a + 0.12f, 128)});
        c.Fill(ray, Paint::Radial(m, 128, Palette::White.WithAlpha(0.7f), Palette::White.WithAlpha(0.0f)));
    }
    c.Glow(Shape::Circle(m, 10), 70, Palette::White.WithAlpha(0.8f));
}

void UiKitPainter::Ad(Canvas& c) {
    Shape screen = Shape::Box(Rect{12, 22, 84, 74}, 10);
    Symbol(c, screen, Paint::Linear({0, 22}, {0, 74}, Color::Hex(0xFFD35A), Color::Hex(0xE08A12)), 3.5f);
    c.Fill(Shape::Polygon({{40, 34}, {62, 48}, {40, 62}}).Offset(2), Palette::White);
}

void UiKitPainter::Ribbon(Canvas& c) {
    Shape tailL = Shape::Polygon({{4, 26}, {44, 26}, {44, 88}, {4, 88}, {20, 57}});
    Shape tailR = tailL.MirroredX(128);
    // Tails go first so the band, which starts at x 30, overlaps their inner 14 px. They end at x
    // 44, inside the 64 px side border, and so keep their width when the ribbon is stretched
    // sideways.
    for (const Shape* t : {&tailL, &tailR}) Brush::Inked(c, *t, Color::Hex(0x7A1A22), 3);
    Shape band = Shape::Box(Rect{30, 12, 226, 80}, 8);
    Brush::Inked(c, band, Paint::Linear({0, 12}, {0, 80}, Color::Hex(0xD2453A), Color::Hex(0x8A1E26)), 3.5f);
    c.Stroke(Shape::Box(Rect{36, 18, 220, 74}, 5), 2, Palette::Gold.WithAlpha(0.8f));
}

} // namespace GenSprites
