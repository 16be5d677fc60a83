/*
 * Builds eight unit figures out of layered vector shapes and hands them to the sprite catalog as
 * in-game sprites and menu icons. Register supplies callbacks that lead to Draw or Portrait; both
 * fit a view onto a separate canvas, let Figure pick one painter function by look index, outline
 * the result and composite it. The painters share one design space about 160 units wide with y
 * growing downwards, and later calls cover earlier ones, so statement order is depth order. The
 * look index ties together the id, theme and name tables and the switch in Figure, so all four
 * must keep the same order.
 */
#include "UnitPainter.hpp"

#include "Brush.hpp"
#include "Figure.hpp"
#include "Palette.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>

namespace GenSprites {

namespace {

using F = GenSprites::Figure;
constexpr float Pi = std::numbers::pi_v<float>;
constexpr Color Skin = Color::Hex(0xF4C39B);
// The position in this array is the look index: 3100 sits at 3, so LookOfId(3100) returns 3 and
// Figure draws FrostSmith. Moving an entry gives that id another picture. If LookCount grows
// without a new entry here, the array still compiles and is padded with zeros, which would then
// match id 0.
constexpr std::array<long, UnitPainter::LookCount> UnitIds = {3000, 3001, 3002, 3100, 3101, 3200, 3300, 3400};
// Centre of the skull in Face, and the origin for the tinker's hair and the smith's helm. The
// eyes, mouth and cut lines use absolute coordinates, so moving this point alone pulls the head
// away from them.
constexpr Vec2 Head{84, 70};

// Call before the torso is painted: the legs start at y 128 and the torso reaches down to about
// 140, which hides their tops. The left leg is darkened to read as the far one.
void Legs(Canvas& c, Color pants, Color boots) {
    F::Part(c, Shape::Capsule({72, 128}, {70, 142}, 7.5f), pants.Darkened(0.15f));
    F::Part(c, Shape::Capsule({92, 128}, {94, 142}, 7.5f), pants);
    F::Part(c, Shape::Box(Rect{60, 138, 82, 152}, 6), boots);
    F::Part(c, Shape::Box(Rect{84, 138, 108, 152}, 6), boots.Lightened(0.1f));
}

// Paints only the far arm, and before the torso so its shoulder is covered. The near arm is left
// to FrontHand, which has to come after whatever the figure holds.
void Body(Canvas& c, Color outfit, Color trim) {
    F::Part(c, Shape::Capsule({64, 106}, {54, 126}, 7.5f), outfit.Darkened(0.2f));
    Shape body = Shape::Box(Rect{58, 98, 108, 140}, 15);
    F::Part(c, body, outfit);
    // The belt strip spans x 56 to 110 while the torso spans 58 to 108, so the intersection trims
    // the overhang and follows the rounded sides.
    c.Fill(Shape::Box(Rect{56, 124, 110, 130}).Intersect(body), trim, Blend::Atop);
}

// Both eyes sit right of the head centre at x 84, and the farther one is smaller, which turns the
// face to the right. The shift moves blush, eyes and mouth together but not the skull; FrostSmith
// passes -2 to fit its beard.
void Face(Canvas& c, Color eyes, float shift = 0.0f) {
    F::Part(c, Shape::Circle(Head, 33), Skin, 2.5f, 4);
    c.Soft(Shape::Ellipse({96 + shift, 88}, {7, 4}), 5, Color::Hex(0xFF7C7C).WithAlpha(0.45f), Blend::Atop);
    F::Eye(c, {96 + shift, 76}, 7, {0.8f, 0.2f}, eyes);
    F::Eye(c, {112 + shift, 76}, 6, {0.8f, 0.2f}, eyes);
    c.Fill(Shape::Curve({98 + shift, 92}, {104 + shift, 96}, {110 + shift, 91}, 1.6f, 1.4f),
           Color::Hex(0x7A3A2A));
}

// The arm runs from a fixed shoulder to the given point. Choose a point on the held item's shaft
// and call this last, so the fist covers the shaft: the tinker's {126, 118} lies between the
// wrench ends at y 124 and 92.
void FrontHand(Canvas& c, Color sleeve, Vec2 hand) {
    F::Part(c, Shape::Capsule({100, 106}, hand, 7.5f), sleeve);
    F::Part(c, Shape::Circle(hand, 7.5f), Skin);
}

void SparkTinker(Canvas& c) {
    Color overalls = Color::Hex(0x4A78B8);
    // Backpack launcher behind the shoulders.
    F::MetalPart(c, Shape::Box(Rect{38, 88, 66, 128}, 6), Palette::Bronze);
    F::MetalPart(c, Shape::Capsule({46, 86}, {40, 62}, 5), Palette::SteelDark);
    c.Glow(Shape::Circle({40, 58}, 3), 10, Palette::Lightning.WithAlpha(0.9f));
    Brush::Sparkle(c, {40, 56}, 9, Palette::White);
    Legs(c, overalls.Darkened(0.2f), Palette::LeatherDark);
    Body(c, overalls, Palette::Bronze);
    F::Part(c, Shape::Box(Rect{72, 100, 96, 118}, 4), overalls.Lightened(0.15f), 1.5f, 0);
    Face(c, Color::Hex(0x6A4020));
    // Only the large circle is cut along y 58 to form the hairline. The small circle joins after
    // the cut, so it stays whole and hangs down to y 86 at the back of the head.
    Shape hair = Shape::Circle(Head + Vec2{-4, -8}, 31)
                     .Intersect(Shape::HalfPlane({0, 58}, {0, 1}))
                     .Union(Shape::Circle({62, 68}, 18));
    F::Part(c, hair, Color::Hex(0xE0A040), 2.5f, 3);
    // Goggles pushed up on the brow.
    F::MetalPart(c, Shape::Curve({54, 58}, {86, 42}, {118, 54}, 3.5f, 3.5f), Palette::LeatherDark);
    // The gradient ends are offsets from each lens centre, so both lenses catch the light alike. A
    // radius of 5 inside 8 leaves a bronze rim 3 units wide.
    for (Vec2 p : {Vec2{94, 50}, Vec2{112, 54}}) {
        F::MetalPart(c, Shape::Circle(p, 8), Palette::Bronze);
        c.Fill(Shape::Circle(p, 5),
               Paint::Linear(p - Vec2{4, 4}, p + Vec2{4, 4}, Color::Hex(0xBFF2FF), Color::Hex(0x3A8AB8)));
    }
    // A wrench in the hand.
    F::MetalPart(c, Shape::Capsule({124, 124}, {132, 92}, 3.2f), Palette::Steel);
    // The subtracted box is 7 units wide and runs from above the circle, whose top is at y 78,
    // down to its centre at y 86. That opens the jaw upwards.
    F::MetalPart(c, Shape::Circle({133, 86}, 8).Subtract(Shape::Box(Rect{130, 74, 137, 86})), Palette::Steel);
    FrontHand(c, overalls.Lightened(0.1f), {126, 118});
}

// Has proportions of its own, so it uses none of the shared body helpers. Wing and tail come first
// to stay behind the body.
void CinderImp(Canvas& c) {
    Color red = Color::Hex(0xD9482A);
    Color belly = Color::Hex(0xFFB060);
    Shape wing = Shape::Polygon({{70, 96}, {46, 62}, {32, 70}, {26, 96}, {40, 92}, {46, 110}});
    F::Part(c, wing, red.Darkened(0.35f), 2.5f, 3);
    F::Part(c, Shape::Curve({62, 136}, {30, 146}, {28, 118}, 4, 2), red.Darkened(0.1f));
    F::Part(c, Shape::Polygon({{22, 122}, {30, 110}, {36, 122}}), red.Darkened(0.1f), 2.0f, 0);
    F::Part(c, Shape::Capsule({70, 132}, {68, 146}, 6), red.Darkened(0.2f));
    F::Part(c, Shape::Capsule({92, 132}, {96, 146}, 6), red);
    Shape body = Shape::Ellipse({82, 122}, {24, 22});
    F::Part(c, body, red, 2.5f, 5);
    c.Fill(Shape::Ellipse({90, 126}, {12, 14}).Intersect(body), belly, Blend::Atop);
    // The horns precede the head circle so that it covers their lower ends and they seem to grow
    // out of it.
    F::Part(c, Shape::Polygon({{70, 66}, {58, 36}, {82, 58}}), Color::Hex(0x3A2A2A));
    F::Part(c, Shape::Polygon({{98, 58}, {104, 30}, {112, 62}}), Color::Hex(0x3A2A2A));
    Shape head = Shape::Circle({90, 82}, 28);
    F::Part(c, head, red, 2.5f, 4);
    F::Eye(c, {98, 80}, 8, {0.8f, 0.2f}, Color::Hex(0xFFC83A));
    F::Eye(c, {114, 80}, 7, {0.8f, 0.2f}, Color::Hex(0xFFC83A));
    c.Fill(Shape::Curve({98, 96}, {106, 104}, {116, 96}, 2.4f, 1.8f), Palette::Ink);
    c.Fill(Shape::Polygon({{101, 98}, {104, 99}, {102, 103}}), Palette::White);
    F::Part(c, Shape::Capsule({102, 116}, {118, 108}, 5), red.Lightened(0.1f));
    // The cinder it is about to throw.
    c.Glow(Shape::Circle({124, 100}, 8), 16, Palette::Ember.WithAlpha(0.8f));
    // The gradient centre sits 2 units up and left of the ball's centre, which puts the hot spot
    // off-centre and makes the ball look round.
    c.Fill(Shape::Circle({124, 100}, 8), Paint::Radial({122, 98}, 10, Palette::Flame, Palette::Ember));
    c.Fill(Shape::Curve({124, 94}, {118, 84}, {126, 74}, 5, 1), Palette::EmberHot.WithAlpha(0.9f));
}

void PrismSentry(Canvas& c) {
    Color cyan = Color::Hex(0x6FE8FF);
    // A brass tripod holding a floating prism with one eye.
    for (float x : {56.0f, 80.0f, 104.0f})
        F::MetalPart(c, Shape::Capsule({80, 116}, {x, 148}, 3.5f), Palette::Bronze);
    // Painted after the legs, because all three meet at {80, 116} and this plate hides the joint.
    F::MetalPart(c, Shape::Ellipse({80, 116}, {22, 8}), Palette::Bronze.Lightened(0.1f));
    c.Glow(Shape::Ellipse({80, 112}, {12, 3}), 10, cyan.WithAlpha(0.6f));
    // The lowest point is y 104 and the plate below starts at y 108. That gap of 4 units is what
    // makes the prism float, so keep it when moving either one.
    Shape prism = Shape::Polygon({{80, 28}, {112, 70}, {80, 104}, {48, 70}});
    c.Glow(prism, 14, cyan.WithAlpha(0.45f));
    Brush::Inked(c, prism, Paint::Linear({48, 28}, {112, 104}, cyan.Lightened(0.5f), Color::Hex(0x2A7AC8)),
                 2.5f);
    // This facet is exactly the left half of the prism and the next is a sliver on the right. Both
    // reuse the prism's corner points and must change along with them.
    c.Fill(Shape::Polygon({{80, 28}, {80, 104}, {48, 70}}), Palette::White.WithAlpha(0.3f), Blend::Atop);
    c.Fill(Shape::Polygon({{80, 28}, {112, 70}, {96, 70}}), Palette::White.WithAlpha(0.25f), Blend::Atop);
    F::MetalPart(c, Shape::Ring({88, 68}, 12, 4), Palette::Bronze);
    c.Fill(Shape::Circle({88, 68}, 10), Palette::Ink);
    F::GlowEye(c, {91, 68}, 5, Color::Hex(0xFF4AD8));
    Brush::Sparkle(c, {66, 48}, 10, Palette::White);
}

// Shares Legs, Face and FrontHand but builds its own torso, 60 units wide where Body gives 50.
void FrostSmith(Canvas& c) {
    Color tunic = Color::Hex(0x3A6FA8);
    Legs(c, Color::Hex(0x2A3A5A), Palette::LeatherDark);
    F::Part(c, Shape::Capsule({60, 108}, {48, 128}, 9), tunic.Darkened(0.2f));
    Shape body = Shape::Box(Rect{52, 98, 112, 142}, 18);
    F::Part(c, body, tunic);
    // The apron's square lower corners would stick out past the rounded torso, so it is clipped to
    // the torso grown by 1. The belt is clipped to a growth of 2 and therefore wraps just outside
    // the apron.
    F::Part(c, Shape::Polygon({{70, 102}, {108, 102}, {112, 142}, {68, 142}}).Intersect(body.Offset(1)),
            Palette::Leather, 1.5f, 0);
    F::Part(c, Shape::Box(Rect{52, 126, 112, 134}, 2).Intersect(body.Offset(2)), Palette::LeatherDark, 1.5f,
            0);
    Face(c, Color::Hex(0x3A6FD8), -2);
    Color beard = Color::Hex(0xE4F2FF);
    // The six circles are merged before Part sees them, so they are treated as one silhouette and
    // not as six overlapping pieces.
    Shape beardShape = Shape::Circle({92, 96}, 13)
                           .Union(Shape::Circle({108, 94}, 12))
                           .Union(Shape::Circle({82, 106}, 10))
                           .Union(Shape::Circle({96, 112}, 12))
                           .Union(Shape::Circle({110, 106}, 10))
                           .Union(Shape::Circle({76, 92}, 9));
    F::Part(c, beardShape, beard, 2.5f, 3);
    F::Part(c, Shape::Ellipse({102, 88}, {8, 4}).Rotated(-0.2f, {102, 88}), beard.Lightened(0.2f), 1.5f, 0);
    F::Part(c, Shape::Ellipse({116, 87}, {6, 3.5f}).Rotated(0.2f, {116, 87}), beard.Lightened(0.2f), 1.5f, 0);
    Shape helm = Shape::Circle(Head + Vec2{-2, -6}, 32).Intersect(Shape::HalfPlane({0, 62}, {0, 1}));
    F::MetalPart(c, helm, Palette::SteelLight);
    // The brim spans y 58 to 66 and so covers the straight cut of the helm at y 62.
    F::MetalPart(c, Shape::Box(Rect{48, 58, 122, 66}, 3), Color::Hex(0x7FB8E8));
    Brush::Gem(c, {86, 44}, 6, Palette::Ice, 6, 1.5f);
    // An ice-crusted hammer.
    F::Part(c, Shape::Capsule({126, 124}, {132, 72}, 3.5f), Palette::Wood, 2.0f, 0);
    // The pivot {132, 67} is the centre of the box, so the tilt leaves the hammer head seated on
    // its handle.
    Shape head = Shape::Box(Rect{116, 56, 148, 78}, 3).Rotated(0.1f, {132, 67});
    c.Glow(head, 10, Palette::Ice.WithAlpha(0.6f));
    F::MetalPart(c, head, Color::Hex(0xA8DCF8));
    for (Vec2 p : {Vec2{120, 80}, Vec2{142, 80}})
        c.Fill(Shape::Polygon({p + Vec2{-3, 0}, p + Vec2{3, 0}, p + Vec2{0, 8}}), Palette::White);
    FrontHand(c, tunic.Lightened(0.1f), {127, 112});
}

void StormAnvil(Canvas& c) {
    Color cloud = Color::Hex(0x5A6488);
    // A living anvil riding a small storm cloud.
    Shape cloudShape = Shape::Circle({46, 130}, 15)
                           .Union(Shape::Circle({70, 122}, 20))
                           .Union(Shape::Circle({96, 124}, 19))
                           .Union(Shape::Circle({118, 132}, 14))
                           .Union(Shape::Box(Rect{34, 128, 130, 146}, 8));
    // The cloud goes down first, so that the bolt shows in front of it and the anvil rests on top.
    F::Part(c, cloudShape, cloud.Lightened(0.15f), 2.5f, 4);
    Shape bolt =
        Shape::Polygon({{76, 140}, {70, 152}, {78, 150}, {72, 160}, {86, 146}, {78, 148}, {84, 140}});
    c.Glow(bolt, 8, Palette::Lightning.WithAlpha(0.8f));
    c.Fill(bolt, Palette::White);
    Shape anvil = Shape::Polygon({{26, 52},
                                  {50, 48},
                                  {126, 48},
                                  {132, 52},
                                  {132, 66},
                                  {118, 72},
                                  {104, 74},
                                  {100, 94},
                                  {116, 102},
                                  {116, 110},
                                  {52, 110},
                                  {52, 102},
                                  {68, 94},
                                  {64, 74},
                                  {48, 70}})
                      .Offset(1.5f);
    c.Glow(anvil, 10, Palette::Lightning.WithAlpha(0.35f));
    F::MetalPart(c, anvil, Color::Hex(0x4A5468));
    c.Fill(Shape::Box(Rect{48, 48, 130, 53}), Palette::SteelLight.WithAlpha(0.8f), Blend::Atop);
    F::GlowEye(c, {92, 62}, 4.5f, Palette::Lightning);
    F::GlowEye(c, {110, 62}, 4, Palette::Lightning);
    c.Fill(Shape::Capsule({86, 54}, {98, 57}, 1.8f), Palette::Ink);
    for (const auto& [a, b] :
         {std::pair<Vec2, Vec2>{{36, 40}, {46, 20}}, std::pair<Vec2, Vec2>{{120, 36}, {136, 18}}}) {
        // Traces a zigzag from a to b along one side and back along the other, with the kinks
        // placed around the midpoint. For a {36, 40} and b {46, 20} the midpoint is {41, 30}, so
        // the outward kinks are {47, 30} and {39, 32}.
        Shape spark = Shape::Polygon({a, Lerp(a, b, 0.5f) + Vec2{6, 0}, Lerp(a, b, 0.5f) + Vec2{-2, 2}, b,
                                      Lerp(a, b, 0.55f) + Vec2{-6, 0}, Lerp(a, b, 0.45f) + Vec2{2, -2}});
        c.Glow(spark, 6, Palette::Lightning.WithAlpha(0.8f));
        c.Fill(spark, Palette::White);
    }
}

void BrassHive(Canvas& c) {
    Color brass = Color::Hex(0xD2A040);
    F::MetalPart(c, Shape::Box(Rect{50, 138, 110, 150}, 4), Palette::Bronze.Darkened(0.2f));
    // Stacked brass rings of the hive.
    for (int i = 0; i < 4; ++i) {
        // Works from the bottom up: y runs 130, 110, 90, 70 and the half-widths are 40, 34, 28,
        // 16. The last ring loses 6 extra to round off the top. Rings are 26 high but only 20
        // apart, so each overlaps the one below and no gap shows.
        float y = 130.0f - 20.0f * i;
        float w = 40.0f - 6.0f * i - (i == 3 ? 6.0f : 0.0f);
        F::MetalPart(c, Shape::Ellipse({80, y}, {w, 13}), brass.Darkened(0.05f * i));
    }
    F::MetalPart(c, Shape::Circle({80, 58}, 10), brass.Lightened(0.1f));
    Shape door = Shape::Ellipse({92, 116}, {10, 8});
    c.Fill(door.Offset(2), Palette::Ink);
    c.Fill(door, Paint::Radial({92, 116}, 10, Palette::Flame, Palette::EmberDeep));
    c.Glow(door, 6, Palette::EmberHot.WithAlpha(0.5f));
    F::GlowEye(c, {86, 90}, 4, Color::Hex(0x7FF3FF));
    F::GlowEye(c, {102, 90}, 3.6f, Color::Hex(0x7FF3FF));
    // Little brass bees on patrol.
    for (Vec2 p : {Vec2{128, 78}, Vec2{34, 98}, Vec2{132, 120}}) {
        // The wing comes before the body, which covers its lower part. The stripe after that is
        // taller than the body and is cut to the same ellipse, so the two ellipse sizes must stay
        // equal.
        c.Fill(Shape::Ellipse(p + Vec2{-2, -6}, {5, 4}), Palette::White.WithAlpha(0.75f));
        F::Part(c, Shape::Ellipse(p, {8, 5.5f}), brass, 1.8f, 0);
        c.Fill(Shape::Box(Rect{p.x - 2, p.y - 6, p.x + 1, p.y + 6}).Intersect(Shape::Ellipse(p, {8, 5.5f})),
               Palette::Ink, Blend::Atop);
    }
}

void BellowsDjinn(Canvas& c) {
    Color teal = Color::Hex(0x5FC8E0);
    // The bellows it rises from.
    Shape bellows = Shape::Polygon({{50, 132}, {110, 126}, {110, 146}, {50, 150}}).Offset(3);
    F::Part(c, bellows, Palette::Leather);
    F::MetalPart(c, Shape::Capsule({110, 136}, {134, 136}, 4), Palette::Bronze);
    for (float x : {64.0f, 78.0f, 92.0f})
        c.Fill(Shape::Capsule({x, 130}, {x, 148}, 1.2f), Palette::LeatherDark, Blend::Atop);
    // Widens from 8 to 18 on its way up. The narrow end starts inside the bellows and the wide end
    // stops at y 92, where the chest painted next covers it.
    Shape wisp = Shape::Curve({80, 128}, {60, 110}, {78, 92}, 8, 18);
    c.Glow(wisp, 10, teal.WithAlpha(0.4f));
    F::Part(c, wisp, teal.Darkened(0.1f), 2.5f, 3);
    Shape chest = Shape::Ellipse({82, 82}, {24, 20});
    F::Part(c, chest, teal, 2.5f, 5);
    F::Part(c, Shape::Capsule({62, 78}, {56, 96}, 6), teal.Darkened(0.15f));
    F::Part(c, Shape::Capsule({102, 78}, {118, 70}, 6), teal);
    c.Soft(Shape::Curve({122, 66}, {134, 56}, {128, 44}, 5, 2), 4, Palette::White.WithAlpha(0.7f));
    Shape head = Shape::Circle({86, 50}, 20);
    F::Part(c, head, teal.Lightened(0.05f), 2.5f, 4);
    F::Part(c, Shape::Ellipse({82, 34}, {22, 10}).Union(Shape::Circle({84, 26}, 8)), Palette::Parchment, 2.0f,
            2);
    Brush::Gem(c, {88, 34}, 4.5f, Palette::Blood, 4, 1.2f);
    F::GlowEye(c, {92, 50}, 3.6f, Palette::White);
    F::GlowEye(c, {104, 50}, 3.2f, Palette::White);
    c.Fill(Shape::Curve({92, 60}, {98, 64}, {104, 60}, 1.4f, 1.4f), Palette::Ink);
    // Gusts in front.
    for (float y : {90.0f, 104.0f})
        c.Fill(Shape::Curve({116, y}, {132, y - 8}, {146, y + 2}, 2.2f, 1.0f),
               Palette::White.WithAlpha(0.8f));
}

// Of the shared helpers only FrontHand is used, since the limbs and torso are armour drawn with
// MetalPart.
void SolarWarden(Canvas& c) {
    Color gold = Palette::Gold;
    // The sun disc behind.
    c.Glow(Shape::Circle({80, 70}, 34), 20, Palette::Holy.WithAlpha(0.5f));
    for (int i = 0; i < 12; ++i) {
        // Twelve steps of Pi / 6 close the circle evenly; i = 3 gives a quarter turn. Each ray is
        // a triangle from radius 36 to 50, its base spread 0.12 radians to either side.
        float a = static_cast<float>(i) * Pi / 6.0f;
        c.Fill(Shape::Polygon({Vec2{80, 70} + Vec2::FromAngle(a - 0.12f, 36),
                               Vec2{80, 70} + Vec2::FromAngle(a, 50),
                               Vec2{80, 70} + Vec2::FromAngle(a + 0.12f, 36)}),
               Palette::GoldLight.WithAlpha(0.85f));
    }
    F::Part(c, Shape::Polygon({{58, 96}, {98, 96}, {80, 148}, {40, 144}}).Offset(2),
            Palette::White.Darkened(0.08f));
    F::MetalPart(c, Shape::Capsule({72, 128}, {70, 144}, 8), gold.Darkened(0.2f));
    F::MetalPart(c, Shape::Capsule({92, 128}, {94, 144}, 8), gold);
    F::MetalPart(c, Shape::Capsule({64, 106}, {54, 126}, 8), gold.Darkened(0.15f));
    Shape body = Shape::Box(Rect{56, 96, 110, 138}, 15);
    F::MetalPart(c, body, gold);
    Brush::Gem(c, {84, 112}, 7, Palette::Ember, 6, 2);
    Shape helm = Shape::Circle({84, 66}, 30).Union(Shape::Box(Rect{56, 64, 112, 96}, 10));
    F::MetalPart(c, helm, gold.Lightened(0.1f));
    // Two slots joined into one shape, so the glow follows the whole opening and does not double
    // up where they cross.
    Shape visor = Shape::Box(Rect{84, 66, 112, 72}, 2).Union(Shape::Box(Rect{98, 66, 104, 88}, 2));
    c.Fill(visor, Palette::Ink);
    c.Glow(visor, 4, Palette::Holy.WithAlpha(0.8f));
    // A lens on a staff that gathers the sunlight.
    F::MetalPart(c, Shape::Capsule({128, 148}, {128, 64}, 3), gold);
    F::MetalPart(c, Shape::Ring({128, 52}, 12, 4), gold);
    c.Fill(Shape::Circle({128, 52}, 10),
           Paint::Radial({124, 48}, 14, Palette::White, Palette::Holy.WithAlpha(0.6f)));
    c.Glow(Shape::Circle({128, 52}, 4), 16, Palette::Holy.WithAlpha(0.8f));
    FrontHand(c, gold.Darkened(0.1f), {128, 116});
}

} // namespace

// Gives every unit a picture: listed ids map to their own look, and others fall back to a
// remainder that stays the same between runs. With eight looks, the unlisted id 3005 becomes 3005
// % 8 = 5, the BrassHive.
int UnitPainter::LookOfId(long unitId) {
    for (std::size_t i = 0; i < UnitIds.size(); ++i)
        if (UnitIds[i] == unitId) return static_cast<int>(i);
    // The sign is dropped first because the C++ remainder keeps it: -13 % 8 is -5, no valid look,
    // while 13 % 8 is 5.
    long bucket = unitId < 0 ? -unitId : unitId;
    return static_cast<int>(bucket % LookCount);
}

// Wraps out-of-range looks, so -1 becomes (-1 + 8) % 8 = 7. LookName clamps instead and Figure
// falls through to its default, so only looks 0 to 7 give a theme, name and picture that belong
// together.
Color UnitPainter::Theme(int look) {
    static constexpr std::array<Color, LookCount> themes = {
        Color::Hex(0x4A78B8), Color::Hex(0xD9482A), Color::Hex(0x3AA8D8), Color::Hex(0x5A8AC8),
        Color::Hex(0x6A58B8), Color::Hex(0xC08A2A), Color::Hex(0x2FA8B5), Color::Hex(0xF2B93B)};
    return themes[static_cast<std::size_t>(((look % LookCount) + LookCount) % LookCount)];
}

// Adds three entries per look. Look 3 gives Unit_03 and Unit/FrostSmith, both painted by Draw at
// 160 pixels, and Icon/Unit/3100, painted by Portrait at 128. These paths are built from the
// tables, so editing an id or a name renames sprites.
void UnitPainter::Register(SpriteCatalog& catalog) {
    for (int look = 0; look < LookCount; ++look) {
        char name[48];
        std::snprintf(name, sizeof name, "Sprites/InGame/Unit_%02d", look);
        // Captures look by value, since the loop variable changes and then goes out of scope while
        // the callback may still be held.
        auto paint = [look](Canvas& c) { Draw(c, look); };
        catalog.Add(name, 160, 160, paint);
        catalog.Add(std::string("Sprites/InGame/Unit/") + LookName(look), 160, 160, paint);
        std::snprintf(name, sizeof name, "Sprites/UIs/Icon/Unit/%ld",
                      UnitIds[static_cast<std::size_t>(look)]);
        catalog.Add(name, 128, 128, [look](Canvas& c) { Portrait(c, look); });
    }
    catalog.Add("Sprites/UIs/Icon/Unit", 128, 128, UnitsIcon);
}

void UnitPainter::UnitsIcon(Canvas& c) {
    // Coordinates below assume a canvas 128 wide; a 256 pixel canvas gives s = 2 and doubles
    // everything.
    float s = static_cast<float>(c.Width()) / 128.0f;
    c.SetView(s);
    // A banner on a pole with a helmet crest: the icon of the unit menu.
    F::MetalPart(c, Shape::Capsule({34, 14}, {34, 118}, 4), Palette::Gold);
    // The middle point at y 76 against corners at y 92 cuts the swallowtail notch. The gold line
    // further down repeats this outline 6 units inside, and the helmet is centred on the same x,
    // 73.
    Shape banner = Shape::Polygon({{38, 18}, {108, 18}, {108, 92}, {73, 76}, {38, 92}}).Offset(2);
    c.Soft(banner.Translated({0, 4}), 5, Palette::Ink.WithAlpha(0.35f));
    F::Part(c, banner, Color::Hex(0x3A6FD0), 3, 5);
    c.Stroke(Shape::Polygon({{44, 24}, {102, 24}, {102, 84}, {73, 70}, {44, 84}}), 2.5f, Palette::Gold);
    Shape helm = Shape::Circle({73, 46}, 16).Union(Shape::Box(Rect{57, 46, 89, 64}, 5));
    F::MetalPart(c, helm, Palette::SteelLight);
    c.Fill(Shape::Box(Rect{70, 46, 76, 62}, 1.5f).Union(Shape::Box(Rect{60, 48, 86, 53}, 1.5f)),
           Palette::Ink);
    F::MetalPart(c, Shape::Circle({34, 12}, 7), Palette::Gold);
}

// Expects the caller to have set the view, as the painters work in design units and never set one
// themselves. The default serves look 7 and any index out of range, so something is always drawn.
void UnitPainter::Figure(Canvas& c, int look) {
    switch (look) {
    case 0: SparkTinker(c); break;
    case 1: CinderImp(c); break;
    case 2: PrismSentry(c); break;
    case 3: FrostSmith(c); break;
    case 4: StormAnvil(c); break;
    case 5: BrassHive(c); break;
    case 6: BellowsDjinn(c); break;
    default: SolarWarden(c); break;
    }
}

// Clamps, so -3 yields SparkTinker and 20 yields SolarWarden. The pointer refers to a string
// literal, so callers may keep it and must not free it.
const char* UnitPainter::LookName(int look) {
    static constexpr std::array<const char*, LookCount> names = {"SparkTinker",  "CinderImp",  "PrismSentry",
                                                                 "FrostSmith",   "StormAnvil", "BrassHive",
                                                                 "BellowsDjinn", "SolarWarden"};
    return names[static_cast<std::size_t>(std::clamp(look, 0, LookCount - 1))];
}

// Matches the exact spelling, case included. Returns -1 for an unknown name, unlike LookOfId,
// which always finds a look; check for it before passing the result on, because LookName would
// turn -1 into the first unit.
int UnitPainter::LookOfName(const std::string& name) {
    for (int look = 0; look < LookCount; ++look)
        if (name == LookName(look)) return look;
    return -1;
}

void UnitPainter::Draw(Canvas& c, int look) {
    float scale = static_cast<float>(c.Width()) / 160.0f;
    // A layer of its own keeps the ink outline around the figure, whatever the target canvas
    // already holds.
    Canvas layer(c.Width(), c.Height());
    // Pins the ground point {84, 150} to the middle of the canvas near its bottom, so all units
    // stand on the same line. At 160 pixels it lands on {80, 152} with a zoom of 0.94; at 320 on
    // {160, 304} with 1.88.
    layer.SetViewAbout({84, 150}, {static_cast<float>(c.Width()) * 0.5f, 152.0f * scale}, scale * 0.94f);
    Figure(layer, look);
    // The outline grows with the canvas up to 3 pixels: 1.5 at width 160, 3 at 320 and still 3 at
    // 480.
    layer.AddOutline(std::min(1.5f * scale, 3.0f), Palette::Ink);
    c.Draw(layer, 0, 0);
}

// Layers run from card and rays through the figure to the rim and gloss. The figure may spill over
// the card, because the erase step trims it afterwards.
void UnitPainter::Portrait(Canvas& c, int look) {
    float s = static_cast<float>(c.Width()) / 128.0f;
    c.SetView(s);
    Color theme = Theme(look);
    Shape card = Shape::Box(Rect{3, 3, 125, 125}, 18);
    c.Fill(card.Offset(2), Palette::Ink);
    c.Fill(card,
           Paint::Radial(
               {64, 50}, 100,
               {{0.0f, theme.Lightened(0.35f)}, {0.6f, theme.Darkened(0.2f)}, {1.0f, theme.Darkened(0.6f)}}));
    for (int i = 0; i < 10; ++i) {
        // Ten rays 36 degrees apart fan out from {64, 50}, the centre of the card's gradient.
        // Their length of 120 passes the farthest card corner, about 97 away, so the card shape
        // and not the ray ends decides where they stop.
        float a = static_cast<float>(i) * Pi / 5.0f;
        c.Fill(Shape::Polygon({{64, 50},
                               Vec2{64, 50} + Vec2::FromAngle(a - 0.13f, 120),
                               Vec2{64, 50} + Vec2::FromAngle(a + 0.13f, 120)})
                   .Intersect(card),
               Palette::White.WithAlpha(0.08f));
    }
    Canvas layer(c.Width(), c.Height());
    // The target is in pixels, hence the factor s, while the pivot is in figure units. A zoom of
    // 0.92 fits about 139 figure units across the card, so the outermost parts of wide figures are
    // cropped.
    layer.SetViewAbout({88, 86}, {64 * s, 66 * s}, s * 0.92f);
    Figure(layer, look);
    layer.AddOutline(1.5f * s, Palette::Ink);
    c.Draw(layer, 0, 0);
    // Keep the figure inside the card, then a glossy rim over everything.
    c.Fill(Shape::Box(Rect{-10, -10, 140, 140}).Subtract(card), Palette::White, Blend::Erase);
    // Must follow the erase, which would remove any part of the rim lying outside the card edge.
    c.Stroke(card, 3, theme.Lightened(0.5f).WithAlpha(0.8f));
    // Subtracting the card moved down by 4 leaves a thin band along the top edge, from y 3 to 7 in
    // the middle, which reads as reflected light.
    c.Fill(card.Subtract(card.Translated({0, 4})), Palette::White.WithAlpha(0.35f), Blend::Atop);
}

} // namespace GenSprites
