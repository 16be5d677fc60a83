/*
 * Paints a chibi figure in a design space of 160 by 200 units and registers it twice, with and
 * without its weapon. Draw builds the figure on a layer of its own, from back to front: legs,
 * torso, head, then the front arm. What is painted later hides what lies beneath, so the order of
 * those calls is part of the picture. The outline is added once the layer is complete, and the
 * result is then drawn onto the caller's canvas.
 */
#include "HeroPainter.hpp"

#include "Brush.hpp"
#include "Figure.hpp"
#include "ItemMaterial.hpp"
#include "Palette.hpp"
#include "WeaponPainter.hpp"

namespace GenSprites {

namespace {

// Base tones shared by the helpers below, which derive shadow and highlight shades from them with
// Darkened and Lightened. Changing one here shifts its derived shades too.
constexpr Color Skin = Color::Hex(0xF4C39B);
constexpr Color Hair = Color::Hex(0x5B3420);
constexpr Color Scarf = Color::Hex(0xD8392B);
constexpr Color Mail = Color::Hex(0x8C97AA);
constexpr Color Apron = Color::Hex(0x8E5A30);
constexpr Color BootColor = Color::Hex(0x4A2E1C);

// Each boot follows its leg so that it covers the leg's lower end. The second leg and boot use
// lighter tones than the first, which sets the near side apart from the far side.
void Legs(Canvas& c) {
    Figure::Part(c, Shape::Capsule({70, 156}, {68, 182}, 9), Color::Hex(0x3C3F58));
    Figure::Part(c, Shape::Box(Rect{56, 174, 82, 194}, 7), BootColor);
    Figure::Part(c, Shape::Capsule({92, 156}, {95, 182}, 9), Color::Hex(0x474B68));
    Figure::Part(c, Shape::Box(Rect{84, 174, 112, 194}, 7), BootColor.Lightened(0.1f));
}

void Torso(Canvas& c) {
    // Back arm first, behind the body.
    Figure::Part(c, Shape::Capsule({62, 118}, {50, 148}, 9), Mail.Darkened(0.2f));
    // The hand's centre lies 5 units below the arm's end at (50, 148), so the two overlap and
    // leave no gap at the wrist. It is darkened like the arm because both belong to the far side.
    Figure::Part(c, Shape::Circle({50, 153}, 8.5f), Skin.Darkened(0.12f));
    Shape body = Shape::Box(Rect{54, 102, 110, 166}, 18);
    Figure::MetalPart(c, body, Mail);
    // Mail rings as a light scale pattern.
    for (float y = 110; y < 162; y += 8)
        for (float x = 58; x < 110; x += 8)
            c.Fill(Shape::Ring({x + (static_cast<int>(y) % 16 ? 4.0f : 0.0f), y}, 3.2f, 1.0f),
                   Palette::Ink.WithAlpha(0.18f), Blend::Atop);
    // Painted after the mail so that the leather hides the rings beneath it, leaving them visible
    // at the sides.
    Shape apron = Shape::Polygon({{76, 112}, {108, 110}, {114, 172}, {74, 172}}).Offset(2);
    Figure::Part(c, apron, Apron);
    c.Fill(Shape::Capsule({80, 120}, {106, 118}, 1.2f), Apron.Darkened(0.4f), Blend::Atop);
    // The belt has to follow the apron to cross it, and the buckle comes last. The buckle spans y
    // 142 to 155 against the belt's 144 to 153, so it stands out 2 units above and below.
    Shape belt = Shape::Box(Rect{52, 144, 112, 153}, 3);
    Figure::Part(c, belt, Color::Hex(0x3A2414), 2.0f, 0.0f);
    Brush::Inked(c, Shape::Box(Rect{86, 142, 98, 155}, 2), Brush::Metal(Palette::Gold, {86, 142}, {98, 155}),
                 1.5f);
}

void Head(Canvas& c) {
    // Scarf knot and tail behind the head.
    Figure::Part(c, Shape::Curve({66, 104}, {46, 108}, {30, 128}, 8, 4), Scarf.Darkened(0.1f));
    Figure::Part(c, Shape::Curve({64, 106}, {44, 118}, {38, 138}, 6, 3), Scarf.Darkened(0.2f));
    // The collar goes down before the head. The head circle ends at y 64 + 40 = 104, the height of
    // the collar's centre, so the chin covers the collar's upper half.
    Figure::Part(c, Shape::Ellipse({84, 104}, {28, 10}), Scarf);
    Vec2 h = HeroPainter::HeadCenter;
    Shape head = Shape::Circle(h, 40);
    Figure::Part(c, head, Skin, 2.5f, 5.0f);
    // Atop keeps the soft blush on pixels already painted. That matters for the second one at x
    // 122, because the head ends at 84 + 40 = 124 and the blur would otherwise spill outside the
    // face.
    c.Soft(Shape::Ellipse({98, 86}, {9, 5}), 6, Color::Hex(0xFF7C7C).WithAlpha(0.45f), Blend::Atop);
    c.Soft(Shape::Ellipse({122, 84}, {5, 4}), 5, Color::Hex(0xFF7C7C).WithAlpha(0.35f), Blend::Atop);
    // Hair: a cap over the back and top, spiky locks over the brow that leave the forehead free.
    Shape hair =
        Shape::Circle({80, 50}, 41)
            .Intersect(Shape::HalfPlane({0, 42}, {0, 1}))
            .Union(Shape::Circle({58, 60}, 27))
            .Union(Shape::Polygon(
                {{70, 36}, {126, 44}, {122, 54}, {112, 46}, {104, 54}, {96, 44}, {86, 52}, {80, 42}}))
            .Union(Shape::Polygon({{56, 22}, {66, 2}, {78, 18}}))
            .Union(Shape::Polygon({{78, 14}, {98, 2}, {100, 20}}))
            .Union(Shape::Polygon({{40, 70}, {30, 84}, {50, 80}}));
    Figure::Part(c, hair, Hair, 2.5f, 4.0f);
    // This skin patch must come after the hair. Its centre is about 15 units from (58, 60), well
    // inside the hair circle of radius 27 there, so in the reverse order it would vanish.
    Figure::Part(c, Shape::Ellipse({64, 74}, {6, 8}), Skin.Darkened(0.05f), 2.0f, 2.0f);
    c.Fill(Shape::Curve({62, 22}, {80, 14}, {100, 24}, 2.5f, 1.0f), Hair.Lightened(0.4f), Blend::Atop);
    // A red headband.
    Shape band = Shape::Curve({44, 46}, {82, 26}, {122, 36}, 5.0f, 4.0f);
    Figure::Part(c, band, Scarf, 2.0f, 0.0f);
    // Face: eyes looking ahead, determined brows, a small grin.
    Figure::Eye(c, {98, 70}, 8.0f, {0.8f, 0.2f}, Color::Hex(0x3C6FD8));
    // The second eye is smaller than the first, 6.5 against 8, and its brow is shorter and
    // thinner, which turns the face towards the right.
    Figure::Eye(c, {118, 70}, 6.5f, {0.8f, 0.2f}, Color::Hex(0x3C6FD8));
    c.Fill(Shape::Capsule({91, 58}, {104, 60}, 2.4f), Hair.Darkened(0.3f));
    c.Fill(Shape::Capsule({113, 60}, {123, 59}, 2.0f), Hair.Darkened(0.3f));
    c.Fill(Shape::Curve({98, 89}, {105, 94}, {111, 88}, 1.8f, 1.6f), Color::Hex(0x7A3A2A));
    c.Fill(Shape::Circle({116, 79}, 2.0f), Skin.Darkened(0.2f));
}

// Builds the near arm over the finished body: sleeve, shoulder plate, optional weapon, then the
// hand. The hand is last so that it closes over the handle.
void FrontArm(Canvas& c, bool withWeapon) {
    Figure::Part(c, Shape::Capsule({100, 118}, {120, 144}, 9), Mail.Lightened(0.05f));
    Figure::MetalPart(c, Shape::Ellipse({100, 112}, {19, 14}), Palette::Steel);
    c.Fill(Shape::Capsule({86, 114}, {114, 112}, 1.2f), Palette::Ink.WithAlpha(0.4f), Blend::Atop);
    if (withWeapon) {
        Canvas weapon(c.Width(), c.Height());
        // Places the weapon's grip point on the hand, scaled to 0.62 and turned by 0.36, so the
        // weapon painter can keep its own coordinates. Moving Hand moves the weapon along with it.
        weapon.SetViewAbout(WeaponPainter::Grip, HeroPainter::Hand, 0.62f, 0.36f);
        WeaponPainter::Draw(weapon, WeaponPainter::Kind::Hammer, ItemMaterial::ForRarity(0, 1), 1);
        c.Draw(weapon, 0, 0);
    }
    Figure::Part(c, Shape::Circle(HeroPainter::Hand, 9.5f), Skin);
    c.Fill(Shape::Capsule(HeroPainter::Hand + Vec2{-5, -2}, HeroPainter::Hand + Vec2{4, -4}, 1.0f),
           Skin.Darkened(0.35f));
}

} // namespace

void HeroPainter::Register(SpriteCatalog& catalog) {
    catalog.Add("Sprites/InGame/Hero", static_cast<int>(Size.x), static_cast<int>(Size.y),
                [](Canvas& c) { Draw(c, true); });
    // Same size and same drawing path as the armed sprite, so the two bodies line up exactly.
    catalog.Add("Sprites/InGame/Hero_Body", static_cast<int>(Size.x), static_cast<int>(Size.y),
                [](Canvas& c) { Draw(c, false); });
}

void HeroPainter::Draw(Canvas& c, bool withWeapon) {
    Canvas layer(c.Width(), c.Height());
    // Maps design units to the canvas width: 160 pixels give a factor of 1, 320 give 2. Height is
    // not consulted, so the canvas should keep the 160 to 200 proportion.
    layer.SetView(static_cast<float>(c.Width()) / Size.x);
    Legs(layer);
    Torso(layer);
    Head(layer);
    FrontArm(layer, withWeapon);
    // Runs on the layer, not on the target, so the ink traces the silhouette of the whole figure
    // and ignores whatever the target already holds.
    layer.AddOutline(1.5f, Palette::Ink);
    c.Draw(layer, 0, 0);
}

} // namespace GenSprites
