#include "UnitPainter.hpp"

#include "Brush.hpp"
#include "Figure.hpp"
#include "Palette.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace GenSprites {

namespace {

using F = GenSprites::Figure;
constexpr float Pi = std::numbers::pi_v<float>;
constexpr Color Skin = Color::Hex(0xF4C39B);
constexpr std::array<long, UnitPainter::LookCount> UnitIds = { 3000, 3001, 3002, 3100, 3101, 3200, 3300, 3400 };
constexpr Vec2 Head { 84, 70 };

void Legs(Canvas& c, Color pants, Color boots)
{
    F::Part(c, Shape::Capsule({ 72, 128 }, { 70, 142 }, 7.5f), pants.Darkened(0.15f));
    F::Part(c, Shape::Capsule({ 92, 128 }, { 94, 142 }, 7.5f), pants);
    F::Part(c, Shape::Box(Rect { 60, 138, 82, 152 }, 6), boots);
    F::Part(c, Shape::Box(Rect { 84, 138, 108, 152 }, 6), boots.Lightened(0.1f));
}

void Body(Canvas& c, Color outfit, Color trim)
{
    F::Part(c, Shape::Capsule({ 64, 106 }, { 54, 126 }, 7.5f), outfit.Darkened(0.2f));
    Shape body = Shape::Box(Rect { 58, 98, 108, 140 }, 15);
    F::Part(c, body, outfit);
    c.Fill(Shape::Box(Rect { 56, 124, 110, 130 }).Intersect(body), trim, Blend::Atop);
}

void Face(Canvas& c, Color eyes, float shift = 0.0f)
{
    F::Part(c, Shape::Circle(Head, 33), Skin, 2.5f, 4);
    c.Soft(Shape::Ellipse({ 96 + shift, 88 }, { 7, 4 }), 5, Color::Hex(0xFF7C7C).WithAlpha(0.45f), Blend::Atop);
    F::Eye(c, { 96 + shift, 76 }, 7, { 0.8f, 0.2f }, eyes);
    F::Eye(c, { 112 + shift, 76 }, 6, { 0.8f, 0.2f }, eyes);
    c.Fill(Shape::Curve({ 98 + shift, 92 }, { 104 + shift, 96 }, { 110 + shift, 91 }, 1.6f, 1.4f), Color::Hex(0x7A3A2A));
}

void FrontHand(Canvas& c, Color sleeve, Vec2 hand)
{
    F::Part(c, Shape::Capsule({ 100, 106 }, hand, 7.5f), sleeve);
    F::Part(c, Shape::Circle(hand, 7.5f), Skin);
}

void Archer(Canvas& c)
{
    Color green = Color::Hex(0x3E8E4A);
    F::Part(c, Shape::Box(Rect { 46, 92, 60, 132 }, 5).Rotated(-0.3f, { 53, 112 }), Palette::Leather);
    for (float x : { 44.0f, 50.0f, 56.0f })
        F::Part(c, Shape::Capsule({ x, 90 }, { x - 4, 80 }, 2), Palette::White, 1.5f, 0);
    Legs(c, Color::Hex(0x6B4A2A), Palette::LeatherDark);
    F::Part(c, Shape::Polygon({ { 60, 96 }, { 100, 96 }, { 76, 146 }, { 46, 140 } }).Offset(2), green.Darkened(0.2f));
    Body(c, green, Palette::Leather);
    Face(c, Color::Hex(0x2E7A3A));
    Shape hood = Shape::Circle(Head + Vec2 { -2, -4 }, 36).Subtract(Shape::Circle(Head + Vec2 { 16, 8 }, 30))
                     .Union(Shape::Polygon({ { 54, 60 }, { 30, 86 }, { 60, 80 } }));
    F::Part(c, hood, green, 2.5f, 4);
    F::Part(c, Shape::Polygon({ { 92, 50 }, { 118, 56 }, { 102, 62 } }), Color::Hex(0x8A5A2A), 1.5f, 0);
    // The bow, drawn, in front.
    Shape bow = Shape::Curve({ 122, 70 }, { 146, 110 }, { 122, 148 }, 3.5f, 3.5f);
    c.Fill(Shape::Capsule({ 122, 70 }, { 122, 148 }, 0.9f), Palette::Parchment);
    F::Part(c, bow, Palette::Wood, 2.0f, 0);
    FrontHand(c, green.Lightened(0.1f), { 128, 110 });
}

void Squire(Canvas& c)
{
    Color blue = Color::Hex(0x3A6FD0);
    Legs(c, Palette::SteelDark, Palette::LeatherDark);
    Shape shield = Shape::Circle({ 52, 112 }, 22);
    Body(c, blue, Palette::Gold);
    F::MetalPart(c, shield, Palette::Steel);
    c.Fill(Shape::Circle({ 52, 112 }, 15), blue, Blend::Atop);
    c.Fill(Shape::Star({ 52, 112 }, 4, 10, 3.5f), Palette::Gold, Blend::Atop);
    Face(c, Color::Hex(0x6A4020));
    Shape hair = Shape::Circle(Head + Vec2 { -4, -8 }, 31).Intersect(Shape::HalfPlane({ 0, 60 }, { 0, 1 }))
                     .Union(Shape::Circle({ 62, 68 }, 18)).Union(Shape::Polygon({ { 80, 44 }, { 120, 52 }, { 116, 62 }, { 104, 56 }, { 94, 62 }, { 88, 54 } }));
    F::Part(c, hair, Color::Hex(0xB5652B), 2.5f, 3);
    Shape sword = Shape::Polygon({ { 120, 112 }, { 120, 66 }, { 125, 58 }, { 130, 66 }, { 130, 112 } });
    F::MetalPart(c, sword, Palette::SteelLight);
    F::MetalPart(c, Shape::Capsule({ 112, 114 }, { 138, 114 }, 3.5f), Palette::Gold);
    FrontHand(c, blue.Lightened(0.1f), { 125, 120 });
}

void Mage(Canvas& c)
{
    Color robe = Color::Hex(0x3157B8);
    Legs(c, robe.Darkened(0.3f), Palette::LeatherDark);
    Shape gown = Shape::Polygon({ { 60, 98 }, { 106, 98 }, { 116, 146 }, { 50, 146 } }).Offset(2);
    F::Part(c, Shape::Capsule({ 64, 106 }, { 54, 126 }, 7.5f), robe.Darkened(0.2f));
    F::Part(c, gown, robe);
    c.Fill(Shape::Box(Rect { 48, 138, 118, 146 }).Intersect(gown), Palette::Gold, Blend::Atop);
    Face(c, Color::Hex(0x3C6FD8));
    F::Part(c, Shape::Circle({ 58, 64 }, 12).Union(Shape::Circle({ 56, 78 }, 9)), Color::Hex(0x8A5A3A), 2.0f, 3);
    // Pointed hat.
    Shape hat = Shape::Polygon({ { 48, 58 }, { 124, 52 }, { 110, 44 }, { 92, 8 }, { 60, 20 }, { 70, 42 } }).Offset(3);
    F::Part(c, hat, robe.Darkened(0.1f), 2.5f, 4);
    c.Fill(Shape::Box(Rect { 40, 46, 130, 54 }).Rotated(-0.08f, { 86, 50 }).Intersect(hat), Palette::Gold, Blend::Atop);
    c.Fill(Shape::Star({ 84, 30 }, 5, 7, 3), Palette::GoldLight, Blend::Atop);
    // Wand with an ice shard.
    F::Part(c, Shape::Capsule({ 124, 118 }, { 134, 82 }, 2.5f), Palette::Wood, 1.8f, 0);
    c.Glow(Shape::Circle({ 136, 76 }, 5), 14, Palette::Ice.WithAlpha(0.7f));
    Brush::Gem(c, { 136, 74 }, 8, Palette::Ice, 4, 2);
    FrontHand(c, robe.Lightened(0.1f), { 126, 114 });
}

void Dwarf(Canvas& c)
{
    Color tunic = Color::Hex(0xB0602A);
    Legs(c, Color::Hex(0x5A3A22), Palette::LeatherDark);
    F::Part(c, Shape::Capsule({ 60, 108 }, { 48, 128 }, 9), tunic.Darkened(0.2f));
    Shape body = Shape::Box(Rect { 52, 98, 112, 142 }, 18);
    F::Part(c, body, tunic);
    F::Part(c, Shape::Box(Rect { 52, 126, 112, 134 }, 2).Intersect(body.Offset(2)), Palette::LeatherDark, 1.5f, 0);
    Face(c, Color::Hex(0x4A2A1A), -2);
    Color beard = Color::Hex(0xE07A2A);
    Shape beardShape = Shape::Circle({ 92, 96 }, 13).Union(Shape::Circle({ 108, 94 }, 12)).Union(Shape::Circle({ 82, 106 }, 10))
                           .Union(Shape::Circle({ 96, 112 }, 12)).Union(Shape::Circle({ 110, 106 }, 10)).Union(Shape::Circle({ 76, 92 }, 9));
    F::Part(c, beardShape, beard, 2.5f, 3);
    F::Part(c, Shape::Ellipse({ 102, 88 }, { 8, 4 }).Rotated(-0.2f, { 102, 88 }), beard.Lightened(0.2f), 1.5f, 0);
    F::Part(c, Shape::Ellipse({ 116, 87 }, { 6, 3.5f }).Rotated(0.2f, { 116, 87 }), beard.Lightened(0.2f), 1.5f, 0);
    Shape helm = Shape::Circle(Head + Vec2 { -2, -6 }, 32).Intersect(Shape::HalfPlane({ 0, 62 }, { 0, 1 }));
    F::MetalPart(c, helm, Palette::Steel);
    F::MetalPart(c, Shape::Box(Rect { 48, 58, 122, 66 }, 3), Palette::Bronze);
    F::Part(c, Shape::Curve({ 56, 46 }, { 40, 40 }, { 40, 20 }, 6, 2), Palette::Parchment);
    // The smith's hammer raised.
    F::Part(c, Shape::Capsule({ 126, 124 }, { 132, 72 }, 3.5f), Palette::Wood, 2.0f, 0);
    F::MetalPart(c, Shape::Box(Rect { 116, 58, 148, 78 }, 3).Rotated(0.1f, { 132, 68 }), Palette::SteelDark.Lightened(0.2f));
    FrontHand(c, tunic.Lightened(0.1f), { 127, 112 });
}

void Priestess(Canvas& c)
{
    Color white = Color::Hex(0xF2EEE6);
    c.Glow(Shape::Ring(Head + Vec2 { -4, -38 }, 16, 3), 10, Palette::Holy.WithAlpha(0.7f));
    Legs(c, white.Darkened(0.2f), Palette::Gold.Darkened(0.3f));
    Color hair = Color::Hex(0xF3D27A);
    F::Part(c, Shape::Polygon({ { 52, 70 }, { 76, 60 }, { 74, 128 }, { 44, 122 } }).Offset(4), hair.Darkened(0.1f));
    Shape gown = Shape::Polygon({ { 60, 98 }, { 106, 98 }, { 116, 148 }, { 50, 148 } }).Offset(2);
    F::Part(c, Shape::Capsule({ 64, 106 }, { 54, 126 }, 7.5f), white.Darkened(0.15f));
    F::Part(c, gown, white);
    c.Fill(Shape::Box(Rect { 78, 98, 86, 148 }).Intersect(gown), Palette::Gold, Blend::Atop);
    Face(c, Color::Hex(0x4A90D8));
    Shape bangs = Shape::Circle(Head + Vec2 { -4, -8 }, 31).Intersect(Shape::HalfPlane({ 0, 58 }, { 0, 1 }))
                      .Union(Shape::Circle({ 60, 70 }, 18));
    F::Part(c, bangs, hair, 2.5f, 3);
    F::Part(c, Shape::Ring(Head + Vec2 { -4, -38 }, 16, 3.5f).Intersect(Shape::HalfPlane({ 0, 34 }, { 0, 1 })).Union(Shape::Ring(Head + Vec2 { -4, -38 }, 16, 3.5f)), Palette::GoldLight, 1.5f, 0);
    // Sun staff.
    F::MetalPart(c, Shape::Capsule({ 128, 148 }, { 128, 64 }, 3), Palette::Gold);
    c.Glow(Shape::Circle({ 128, 56 }, 8), 18, Palette::Holy.WithAlpha(0.8f));
    F::MetalPart(c, Shape::Star({ 128, 56 }, 8, 14, 8), Palette::Gold);
    c.Fill(Shape::Circle({ 128, 56 }, 5), Palette::White);
    FrontHand(c, white, { 128, 110 });
}

void FurnaceGolem(Canvas& c)
{
    Color iron = Color::Hex(0x5A6070);
    F::MetalPart(c, Shape::Box(Rect { 60, 128, 78, 152 }, 5), iron.Darkened(0.2f));
    F::MetalPart(c, Shape::Box(Rect { 88, 128, 106, 152 }, 5), iron);
    F::MetalPart(c, Shape::Capsule({ 58, 96 }, { 44, 124 }, 8), iron.Darkened(0.15f));
    Shape body = Shape::Box(Rect { 50, 70, 116, 134 }, 14);
    F::MetalPart(c, body, iron);
    Shape mouth = Shape::Box(Rect { 64, 100, 102, 124 }, 10);
    c.Fill(mouth.Offset(2), Palette::Ink);
    c.Fill(mouth, Paint::Radial({ 83, 120 }, 30, { { 0.0f, Palette::Flame }, { 0.5f, Palette::EmberHot }, { 1.0f, Palette::EmberDeep } }));
    c.Glow(mouth, 10, Palette::Ember.WithAlpha(0.5f));
    for (float x : { 72.0f, 83.0f, 94.0f })
        c.Fill(Shape::Box(Rect { x - 2, 100, x + 2, 124 }), Palette::Ink.WithAlpha(0.8f));
    for (Vec2 p : { Vec2 { 58, 78 }, Vec2 { 108, 78 }, Vec2 { 58, 126 }, Vec2 { 108, 126 } })
        c.Fill(Shape::Circle(p, 3), Palette::Steel);
    F::GlowEye(c, { 86, 86 }, 5, Palette::EmberHot);
    F::GlowEye(c, { 104, 86 }, 4.5f, Palette::EmberHot);
    // Chimney and its flame.
    F::MetalPart(c, Shape::Box(Rect { 64, 46, 82, 72 }, 3), iron.Darkened(0.1f));
    c.Glow(Shape::Circle({ 73, 40 }, 6), 14, Palette::Ember.WithAlpha(0.7f));
    c.Fill(Shape::Curve({ 73, 46 }, { 66, 34 }, { 76, 20 }, 7, 1), Palette::EmberHot);
    c.Fill(Shape::Curve({ 73, 46 }, { 70, 38 }, { 75, 30 }, 4, 1), Palette::Flame);
    F::MetalPart(c, Shape::Capsule({ 108, 96 }, { 124, 118 }, 8.5f), iron.Lightened(0.1f));
    F::MetalPart(c, Shape::Circle({ 126, 122 }, 10), iron.Lightened(0.05f));
}

void Paladin(Canvas& c)
{
    Color gold = Palette::Gold;
    F::Part(c, Shape::Polygon({ { 58, 96 }, { 98, 96 }, { 80, 148 }, { 40, 144 } }).Offset(2), Palette::White.Darkened(0.08f));
    F::MetalPart(c, Shape::Capsule({ 72, 128 }, { 70, 144 }, 8), gold.Darkened(0.2f));
    F::MetalPart(c, Shape::Capsule({ 92, 128 }, { 94, 144 }, 8), gold);
    F::MetalPart(c, Shape::Capsule({ 64, 106 }, { 54, 126 }, 8), gold.Darkened(0.15f));
    Shape body = Shape::Box(Rect { 56, 96, 110, 138 }, 15);
    F::MetalPart(c, body, gold);
    Brush::Gem(c, { 84, 112 }, 7, Palette::ButtonBlue, 6, 2);
    // Great helm with a blue plume.
    F::Part(c, Shape::Curve({ 80, 40 }, { 58, 22 }, { 40, 44 }, 9, 3), Palette::ButtonBlue);
    Shape helm = Shape::Circle({ 84, 66 }, 30).Union(Shape::Box(Rect { 56, 64, 112, 96 }, 10));
    F::MetalPart(c, helm, gold.Lightened(0.1f));
    Shape visor = Shape::Box(Rect { 84, 66, 112, 72 }, 2).Union(Shape::Box(Rect { 98, 66, 104, 88 }, 2));
    c.Fill(visor, Palette::Ink);
    // A glowing longsword.
    Shape blade = Shape::Polygon({ { 122, 112 }, { 122, 26 }, { 128, 14 }, { 134, 26 }, { 134, 112 } });
    c.Glow(blade, 10, Palette::Holy.WithAlpha(0.6f));
    F::MetalPart(c, blade, Palette::SteelLight);
    F::MetalPart(c, Shape::Capsule({ 112, 114 }, { 144, 114 }, 4), gold);
    FrontHand(c, gold.Darkened(0.1f), { 128, 122 });
}

void Drake(Canvas& c)
{
    Color teal = Color::Hex(0x2FB5A8);
    Color belly = Color::Hex(0xF6D77A);
    Shape wing = Shape::Polygon({ { 68, 92 }, { 44, 52 }, { 28, 60 }, { 20, 88 }, { 34, 86 }, { 40, 104 } });
    F::Part(c, wing, teal.Darkened(0.3f), 2.5f, 3);
    F::Part(c, Shape::Curve({ 56, 134 }, { 24, 144 }, { 22, 116 }, 8, 3), teal);
    F::Part(c, Shape::Capsule({ 66, 132 }, { 64, 146 }, 8), teal.Darkened(0.2f));
    Shape body = Shape::Ellipse({ 80, 122 }, { 28, 26 });
    F::Part(c, body, teal, 2.5f, 5);
    c.Fill(Shape::Ellipse({ 90, 126 }, { 14, 18 }).Intersect(body), belly, Blend::Atop);
    F::Part(c, Shape::Capsule({ 96, 134 }, { 100, 146 }, 8), teal);
    Shape head = Shape::Circle({ 96, 82 }, 27).Union(Shape::Ellipse({ 120, 92 }, { 16, 12 }));
    F::Part(c, Shape::Polygon({ { 80, 62 }, { 66, 40 }, { 88, 56 } }), belly.Lightened(0.2f));
    F::Part(c, Shape::Polygon({ { 96, 58 }, { 92, 34 }, { 106, 56 } }), belly.Lightened(0.2f));
    F::Part(c, head, teal, 2.5f, 4);
    c.Fill(Shape::Ellipse({ 120, 98 }, { 13, 6 }), belly, Blend::Atop);
    F::Eye(c, { 104, 78 }, 9, { 0.8f, 0.2f }, Color::Hex(0xE8A22A));
    c.Fill(Shape::Circle({ 130, 88 }, 1.8f), Palette::Ink);
    c.Soft(Shape::Ellipse({ 110, 94 }, { 6, 4 }), 4, Color::Hex(0xFF7C7C).WithAlpha(0.5f), Blend::Atop);
    F::Part(c, Shape::Capsule({ 98, 114 }, { 112, 120 }, 5.5f), teal.Lightened(0.1f));
}

} // namespace

int UnitPainter::LookOfId(long unitId)
{
    for (std::size_t i = 0; i < UnitIds.size(); ++i)
        if (UnitIds[i] == unitId)
            return static_cast<int>(i);
    long bucket = unitId < 0 ? -unitId : unitId;
    return static_cast<int>(bucket % LookCount);
}

Color UnitPainter::Theme(int look)
{
    static constexpr std::array<Color, LookCount> themes = { Color::Hex(0x3E8E4A), Color::Hex(0x3A6FD0), Color::Hex(0x5A4FD8),
        Color::Hex(0xC0662A), Color::Hex(0xE8C15A), Color::Hex(0xE0522A), Color::Hex(0xF2B93B), Color::Hex(0x2FB5A8) };
    return themes[static_cast<std::size_t>(((look % LookCount) + LookCount) % LookCount)];
}

void UnitPainter::Register(SpriteCatalog& catalog)
{
    for (int look = 0; look < LookCount; ++look) {
        char name[48];
        std::snprintf(name, sizeof name, "Sprites/InGame/Unit_%02d", look);
        catalog.Add(name, 160, 160, [look](Canvas& c) { Draw(c, look); });
        std::snprintf(name, sizeof name, "Sprites/UIs/Icon/Unit_%ld", UnitIds[static_cast<std::size_t>(look)]);
        catalog.Add(name, 128, 128, [look](Canvas& c) { Portrait(c, look); });
    }
}

void UnitPainter::Figure(Canvas& c, int look)
{
    switch (look) {
    case 0: Archer(c); break;
    case 1: Squire(c); break;
    case 2: Mage(c); break;
    case 3: Dwarf(c); break;
    case 4: Priestess(c); break;
    case 5: FurnaceGolem(c); break;
    case 6: Paladin(c); break;
    default: Drake(c); break;
    }
}

void UnitPainter::Draw(Canvas& c, int look)
{
    float scale = static_cast<float>(c.Width()) / 160.0f;
    Canvas layer(c.Width(), c.Height());
    layer.SetViewAbout({ 84, 150 }, { static_cast<float>(c.Width()) * 0.5f, 152.0f * scale }, scale * 0.94f);
    Figure(layer, look);
    layer.AddOutline(std::min(1.5f * scale, 3.0f), Palette::Ink);
    c.Draw(layer, 0, 0);
}

void UnitPainter::Portrait(Canvas& c, int look)
{
    float s = static_cast<float>(c.Width()) / 128.0f;
    c.SetView(s);
    Color theme = Theme(look);
    Shape card = Shape::Box(Rect { 3, 3, 125, 125 }, 18);
    c.Fill(card.Offset(2), Palette::Ink);
    c.Fill(card, Paint::Radial({ 64, 50 }, 100, { { 0.0f, theme.Lightened(0.35f) }, { 0.6f, theme.Darkened(0.2f) }, { 1.0f, theme.Darkened(0.6f) } }));
    for (int i = 0; i < 10; ++i) {
        float a = static_cast<float>(i) * Pi / 5.0f;
        c.Fill(Shape::Polygon({ { 64, 50 }, Vec2 { 64, 50 } + Vec2::FromAngle(a - 0.13f, 120), Vec2 { 64, 50 } + Vec2::FromAngle(a + 0.13f, 120) }).Intersect(card),
            Palette::White.WithAlpha(0.08f));
    }
    Canvas layer(c.Width(), c.Height());
    layer.SetViewAbout({ 88, 86 }, { 64 * s, 66 * s }, s * 0.92f);
    Figure(layer, look);
    layer.AddOutline(1.5f * s, Palette::Ink);
    c.Draw(layer, 0, 0);
    // Keep the figure inside the card, then a glossy rim over everything.
    c.Fill(Shape::Box(Rect { -10, -10, 140, 140 }).Subtract(card), Palette::White, Blend::Erase);
    c.Stroke(card, 3, theme.Lightened(0.5f).WithAlpha(0.8f));
    c.Fill(card.Subtract(card.Translated({ 0, 4 })), Palette::White.WithAlpha(0.35f), Blend::Atop);
}

} // namespace GenSprites
