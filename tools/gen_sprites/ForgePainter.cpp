#include "ForgePainter.hpp"

#include "Palette.hpp"

#include <numbers>
#include <string>

namespace GenSprites {

namespace {

// An arrow head pointing along `dir` with its tip at `tip`.
Shape ArrowHead(Vec2 tip, Vec2 dir, float size) {
    const Vec2 side{-dir.y, dir.x};
    const Vec2 back{tip.x - dir.x * size, tip.y - dir.y * size};
    return Shape::Polygon({tip,
                           {back.x + side.x * size * 0.6f, back.y + side.y * size * 0.6f},
                           {back.x - side.x * size * 0.6f, back.y - side.y * size * 0.6f}});
}

} // namespace

void ForgePainter::Register(SpriteCatalog& catalog) {
    catalog.Add("Sprites/UIs/Forge/Anvil", 360, 300, Anvil);
    // The strike, half raised, raised: the HUD turns the hammer by swapping these.
    const float angles[] = {-8.0f, 25.0f, 60.0f};
    for (int i = 0; i < 3; ++i)
        catalog.Add("Sprites/UIs/Forge/Hammer_" + std::to_string(i), 256, 256,
                    [up = angles[i]](Canvas& c) { Hammer(c, up); });
    catalog.Add("Sprites/UIs/Forge/Spark", 128, 128, Spark);
    catalog.Add("Sprites/UIs/Forge/Auto_On", 128, 128, [](Canvas& c) { AutoSwitch(c, true); });
    catalog.Add("Sprites/UIs/Forge/Auto_Off", 128, 128, [](Canvas& c) { AutoSwitch(c, false); });
}

void ForgePainter::Anvil(Canvas& c) {
    // The stump with its iron bands, under the anvil.
    Shape stump = Shape::Box(Rect{108, 178, 252, 292}, 14);
    c.Fill(stump, Paint::Linear({108, 0}, {252, 0}, Palette::Wood.Lightened(0.15f), Palette::LeatherDark));
    for (float y : {198.0f, 268.0f}) c.Fill(Shape::Box(Rect{104, y, 256, y + 10}, 3), Palette::Iron);
    // The anvil: face with a horn to the left, waist, broad foot.
    Shape face = Shape::Box(Rect{96, 62, 318, 112}, 10);
    Shape horn = Shape::Polygon({{100, 64}, {100, 108}, {60, 96}, {22, 74}, {60, 66}});
    Shape waist = Shape::Polygon({{140, 110}, {276, 110}, {250, 160}, {166, 160}});
    Shape foot = Shape::Box(Rect{120, 156, 296, 188}, 10);
    Shape anvil = face.Union(horn).Union(waist).Union(foot);
    c.Glow(anvil, 26, Palette::Ember.WithAlpha(0.35f), Blend::Add);
    c.Fill(anvil.Offset(5), Palette::Ink);
    c.Fill(anvil, Paint::Linear({0, 60}, {0, 190}, Palette::Steel, Palette::Iron));
    // Bright striking face and the heat of the last blow.
    c.Fill(Shape::Box(Rect{100, 62, 314, 74}, 6)
               .Union(Shape::Polygon({{100, 64}, {60, 66}, {26, 74}, {100, 74}})),
           Palette::SteelLight);
    c.Fill(Shape::Ellipse({170, 66}, {46, 9}),
           Paint::Radial({170, 66}, 46, Palette::Flame, Palette::Ember.WithAlpha(0.0f)), Blend::Add);
    // The glowing bar on the face.
    Shape bar = Shape::Box(Rect{140, 50, 230, 64}, 6);
    c.Glow(bar, 22, Palette::Ember.WithAlpha(0.7f), Blend::Add);
    c.Fill(bar, Paint::Linear({140, 0}, {230, 0}, Palette::EmberDeep, Palette::EmberHot));
    c.Fill(Shape::Box(Rect{190, 94, 206, 104}, 3), Palette::Iron); // hardy hole
}

void ForgePainter::Hammer(Canvas& c, float upDegrees) {
    // The grip end stays at one pixel in every frame, so frames swap without a jump.
    c.SetViewAbout({24, 92}, {40, 210}, 0.4f, -upDegrees * std::numbers::pi_v<float> / 180.0f);
    // Handle from the left (where the smith holds it) to the head on the right.
    Shape handle = Shape::Capsule({24, 92}, {330, 88}, 15, 12);
    c.Fill(handle.Offset(4), Palette::Ink);
    c.Fill(handle, Paint::Linear({0, 76}, {0, 106}, Palette::BronzeLight, Palette::LeatherDark));
    c.Fill(Shape::Box(Rect{22, 78, 86, 106}, 10), Palette::Leather); // grip wrap
    for (float x : {34.0f, 50.0f, 66.0f}) c.Fill(Shape::Box(Rect{x, 78, x + 5, 106}), Palette::LeatherDark);
    Shape head = Shape::Box(Rect{312, 26, 420, 150}, 14);
    c.Fill(head.Offset(5), Palette::Ink);
    c.Fill(head, Paint::Linear({312, 0}, {420, 0}, Palette::SteelLight, Palette::SteelDark));
    c.Fill(Shape::Box(Rect{312, 26, 420, 40}, 8), Palette::SteelLight);
    c.Fill(Shape::Box(Rect{312, 136, 420, 150}, 8), Palette::Iron);
    c.Fill(Shape::Box(Rect{332, 78, 346, 100}, 4), Palette::Gold); // wedge
}

void ForgePainter::Spark(Canvas& c) {
    const Vec2 centre{64, 64};
    c.Glow(Shape::Circle(centre, 16), 40, Palette::Ember.WithAlpha(0.6f), Blend::Add);
    c.Fill(Shape::Star(centre, 8, 58, 12, 0.2f),
           Paint::Radial(centre, 58, Palette::Flame, Palette::Ember.WithAlpha(0.0f)), Blend::Add);
    c.Fill(Shape::Circle(centre, 12), Palette::White);
}

void ForgePainter::AutoSwitch(Canvas& c, bool on) {
    const Vec2 centre{64, 64};
    const Color lit = on ? Palette::Flame : Palette::ButtonGray.Lightened(0.25f);
    const Color deep = on ? Palette::Ember : Palette::ButtonGray.Darkened(0.35f);
    c.Fill(Shape::Circle(centre, 60), on ? Palette::Slate : Palette::Iron);
    if (on) c.Glow(Shape::Ring(centre, 40, 10), 18, Palette::Ember.WithAlpha(0.5f), Blend::Add);
    // Two arcs chasing each other: the ring cut at both sides, an arrow head at each cut.
    c.Fill(Shape::Ring(centre, 40, 11).Subtract(Shape::Box(Rect{0, 54, 128, 74})), deep);
    c.Fill(ArrowHead({104, 76}, {0, 1}, 22), lit);
    c.Fill(ArrowHead({24, 52}, {0, -1}, 22), lit);
    // The flame in the middle.
    Shape flame = Shape::Ellipse({64, 72}, {14, 18}).Union(Shape::Polygon({{52, 68}, {64, 38}, {76, 68}}));
    c.Fill(flame, Paint::Linear({0, 40}, {0, 90}, lit, deep));
}

} // namespace GenSprites
