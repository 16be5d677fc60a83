/*
 * Paints the enemies, and the rings under the tougher ones, from vector shapes in a shared design
 * space about 160 units wide, with y growing downwards and the feet near (80, 150). Register gives
 * the catalogue a paint callback per look, which runs Draw; Draw fits the design space to the
 * canvas, lays the ring if the tier has one, then has Figure paint the creature on a separate
 * layer. The look number ties it together: the name table, the tier limits and the switch in
 * Figure must keep the same order. Within a painter, order is depth, since later shapes cover
 * earlier ones.
 */
#include "EnemyPainter.hpp"

#include "Brush.hpp"
#include "Figure.hpp"
#include "Palette.hpp"
#include "Rng.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace GenSprites {

namespace {

using F = GenSprites::Figure;

// The point passed in is the middle of the crown's base, and the rest scales from size. For the
// call with (88, 58) and 20, the base runs from x = 68 to 108, the outer spikes reach y = 36 and
// the middle one y = 30.
void Crown(Canvas& c, Vec2 at, float size) {
    Shape crown = Shape::Polygon({at + Vec2{-size, 0}, at + Vec2{-size * 1.1f, -size * 1.1f},
                                  at + Vec2{-size * 0.5f, -size * 0.5f}, at + Vec2{0, -size * 1.4f},
                                  at + Vec2{size * 0.5f, -size * 0.5f}, at + Vec2{size * 1.1f, -size * 1.1f},
                                  at + Vec2{size, 0}});
    F::MetalPart(c, crown, Palette::Gold);
    Brush::Gem(c, at + Vec2{0, -size * 0.45f}, size * 0.28f, Palette::Blood, 4, 1.5f);
}

// The one body colour yields the whole gradient, lightened near the upper left and darkened at the
// rim, so callers can recolour the creature with a single value. The magma flag swaps both the
// surface detail and the kind of eyes.
void Slime(Canvas& c, Color body, bool magma) {
    // Smooth unions melt the three shapes into one lump, where plain unions would leave creases at
    // the joins. The small circle at (88, 62) forms the bump on top, which is where the crown of
    // look 9 sits.
    Shape blob = Shape::Ellipse({80, 118}, {54, 34})
                     .SmoothUnion(Shape::Ellipse({80, 92}, {36, 34}), 18)
                     .SmoothUnion(Shape::Circle({88, 62}, 9), 14);
    Brush::Inked(c, blob,
                 Paint::Radial({66, 80}, 80,
                               {{0.0f, body.Lightened(0.45f)}, {0.55f, body}, {1.0f, body.Darkened(0.45f)}}),
                 2.5f);
    if (magma) {
        // A crust of cooled rock with glowing seams.
        Shape crust = Shape::RegularPolygon({44, 110}, 5, 11, 0.3f)
                          .Offset(4)
                          .Union(Shape::RegularPolygon({70, 78}, 5, 9, 1.1f).Offset(4))
                          .Union(Shape::RegularPolygon({118, 118}, 6, 10, 0.5f).Offset(4))
                          .Union(Shape::RegularPolygon({72, 134}, 5, 10, 2.0f).Offset(4))
                          .Union(Shape::RegularPolygon({100, 138}, 4, 7, 0.4f).Offset(3))
                          .Union(Shape::RegularPolygon({58, 92}, 4, 5, 0.7f).Offset(3));
        // Atop paints only where the canvas is already covered, so the body has to be inked first.
        // The gradient is given in design coordinates, running from y = 60 to 150, so the six
        // plates share one shading from top to bottom.
        c.Fill(crust, Paint::Linear({0, 60}, {0, 150}, Color::Hex(0x4A3036), Color::Hex(0x24141A)),
               Blend::Atop);
        // The seam goes on after the plate fill, otherwise the fill would hide the inner half of
        // the line. Atop keeps the glow that follows from leaking past the slime's silhouette.
        c.Stroke(crust, 2.5f, Palette::Flame.WithAlpha(0.9f), Blend::Atop);
        c.Glow(crust.Outline(1), 6, Palette::Ember.WithAlpha(0.6f), Blend::Atop);
    } else {
        c.Fill(Shape::Circle({60, 120}, 5), body.Lightened(0.5f).WithAlpha(0.6f), Blend::Atop);
        c.Fill(Shape::Circle({110, 126}, 3.5f), body.Lightened(0.5f).WithAlpha(0.6f), Blend::Atop);
    }
    // The gloss comes after the crust so that it lies over rock and slime alike, and before the
    // eyes so that it cannot veil them.
    c.Fill(Shape::Ellipse({60, 80}, {14, 8}).Rotated(-0.6f, {60, 80}), Palette::White.WithAlpha(0.55f),
           Blend::Atop);
    if (magma) {
        F::GlowEye(c, {94, 100}, 7, Palette::Lightning);
        F::GlowEye(c, {116, 100}, 6, Palette::Lightning);
    } else {
        F::Eye(c, {94, 100}, 9, {0.7f, 0.3f}, Color::Hex(0x2B5E2B));
        F::Eye(c, {116, 100}, 8, {0.7f, 0.3f}, Color::Hex(0x2B5E2B));
    }
    // The inner ends of the brows are the lower ones (y = 90 against 86 and 87), which makes the
    // frown. Swapping the heights would give a worried look instead.
    c.Fill(Shape::Capsule({86, 86}, {100, 90}, 2.2f), Palette::Ink);
    c.Fill(Shape::Capsule({110, 90}, {122, 87}, 2.0f), Palette::Ink);
    // The half-plane cuts the ellipse at y = 117, giving the mouth one straight edge.
    Shape mouth = Shape::Ellipse({106, 120}, {9, 6}).Intersect(Shape::HalfPlane({0, 117}, {0, -1}));
    c.Fill(mouth, Color::Hex(0x3A1420));
}

void SootSprite(Canvas& c) {
    Color soot = Color::Hex(0x2A2630);
    // The star's points make the tufts, the offset blunts them, and the circle blended in with a
    // radius of 6 softens the notches between them.
    Shape fluff =
        Shape::Star({80, 104}, 14, 40, 31, 0.1f).Offset(3).SmoothUnion(Shape::Circle({80, 106}, 32), 6);
    // Drawn before the body and without Atop, so the light spreads over empty canvas and the body
    // then hides its middle, leaving a halo.
    c.Glow(fluff, 10, Palette::Ember.WithAlpha(0.25f));
    Brush::Inked(c, fluff, Paint::Radial({68, 90}, 60, soot.Lightened(0.25f), soot.Darkened(0.4f)), 2.5f);
    // A fixed seed puts the sparks in the same places on each run, so regenerated sprites do not
    // change. Adding or removing a draw from the generator shifts the sparks that come after it.
    Rng rng(5);
    for (int i = 0; i < 6; ++i) {
        // Braced initialisation evaluates from left to right, so x takes the first random number
        // and y the second. A call with round brackets would leave that order open.
        Vec2 p{rng.Range(56, 104), rng.Range(84, 128)};
        c.Glow(Shape::Circle(p, 1.2f), 4, Palette::EmberHot.WithAlpha(0.8f), Blend::Atop);
    }
    F::Eye(c, {88, 100}, 11, {0.7f, 0.2f}, Color::Hex(0xE86A1A));
    F::Eye(c, {110, 100}, 9.5f, {0.7f, 0.2f}, Color::Hex(0xE86A1A));
    c.Fill(Shape::Curve({92, 120}, {99, 125}, {106, 120}, 1.8f, 1.8f), Palette::Ink);
    // The feet end at y = 148 with a radius of 3, which brings them down to the ground line near y
    // = 150.
    F::Part(c, Shape::Capsule({66, 138}, {64, 148}, 3), soot, 1.5f, 0);
    F::Part(c, Shape::Capsule({94, 138}, {96, 148}, 3), soot, 1.5f, 0);
}

void RustBeetle(Canvas& c) {
    Color rust = Color::Hex(0xB4572A);
    Color dark = Color::Hex(0x3A2A26);
    // The far legs start at x = 54, 76 and 98. They are painted before the belly and shell, which
    // cover their upper ends.
    for (int i = 0; i < 3; ++i) {
        float x = 54.0f + 22.0f * i;
        F::Part(c, Shape::Curve({x, 122}, {x - 8, 134}, {x - 4, 148}, 3, 2), dark, 2.0f, 0);
    }
    // The straight cut at y = 124 gives the shell a flat lower edge; the belly ellipse, painted
    // first, shows along it.
    Shape shell = Shape::Ellipse({74, 108}, {46, 32}).Intersect(Shape::HalfPlane({0, 124}, {0, 1}));
    F::Part(c, Shape::Ellipse({76, 122}, {44, 10}), dark);
    F::MetalPart(c, shell, rust);
    c.Fill(Shape::Capsule({74, 78}, {74, 124}, 1.6f), dark, Blend::Atop);
    // Blurred patches of verdigris over the rust. Atop stops the blur from colouring the air
    // around the beetle.
    for (Vec2 p : {Vec2{52, 100}, Vec2{60, 88}, Vec2{92, 92}, Vec2{100, 106}, Vec2{56, 114}})
        c.Soft(Shape::Circle(p, 5), 4, Color::Hex(0x6A8A7A).WithAlpha(0.6f), Blend::Atop);
    // The rivets stand at x = 64 and 84, ten units either side of the wing-case seam at x = 74, so
    // move them together with it.
    for (Vec2 p : {Vec2{64, 96}, Vec2{84, 96}, Vec2{64, 112}, Vec2{84, 112}})
        c.Fill(Shape::Circle(p, 2.4f), Palette::BronzeLight, Blend::Atop);
    // The near legs sit ten units right of the far ones, at x = 64, 86 and 108. They come after
    // the shell, bend the other way and are lighter, which separates the two rows.
    for (int i = 0; i < 3; ++i) {
        float x = 64.0f + 22.0f * i;
        F::Part(c, Shape::Curve({x, 122}, {x + 6, 136}, {x + 4, 148}, 3.2f, 2), dark.Lightened(0.1f), 2.0f,
                0);
    }
    Shape head = Shape::Circle({122, 110}, 16);
    // The head spans x = 106 to 138 and the shell ends at 120, so it overlaps the shell and must
    // follow it to hide the join.
    F::Part(c, head, dark.Lightened(0.1f), 2.5f, 3);
    F::Part(c,
            Shape::Curve({130, 118}, {146, 120}, {148, 108}, 3, 1.5f)
                .Union(Shape::Curve({130, 104}, {144, 96}, {150, 104}, 3, 1.5f)),
            rust.Lightened(0.2f), 2.0f, 0);
    F::GlowEye(c, {128, 106}, 3.5f, Color::Hex(0xFFD23A));
    F::Part(c, Shape::Curve({118, 96}, {122, 80}, {134, 74}, 1.8f, 1.0f), dark, 1.5f, 0);
}

void Goblin(Canvas& c) {
    Color skin = Color::Hex(0x7DBF4C);
    Color rag = Color::Hex(0x8B6A3C);
    // Darker tones mark the limbs on the far side, here and in the other painters. The legs come
    // before the tunic so that its ragged hem hangs over them.
    F::Part(c, Shape::Capsule({70, 128}, {66, 144}, 7), skin.Darkened(0.15f));
    F::Part(c, Shape::Capsule({90, 128}, {94, 144}, 7), skin);
    F::Part(c, Shape::Ellipse({62, 148}, {11, 6}), Palette::LeatherDark);
    F::Part(c, Shape::Ellipse({98, 148}, {11, 6}), Palette::LeatherDark);
    F::Part(c, Shape::Capsule({64, 106}, {52, 124}, 6), skin.Darkened(0.2f));
    Shape tunic = Shape::Polygon({{58, 96},
                                  {104, 96},
                                  {110, 134},
                                  {100, 128},
                                  {92, 136},
                                  {82, 128},
                                  {72, 136},
                                  {62, 128},
                                  {52, 134}})
                      .Offset(2);
    F::Part(c, tunic, rag);
    // Atop alone would accept any pixel painted so far, including the far arm. The intersection is
    // what holds the belt to the tunic.
    c.Fill(Shape::Box(Rect{54, 114, 108, 120}, 2).Intersect(tunic), Palette::LeatherDark, Blend::Atop);
    // Ears, head, long nose.
    F::Part(c, Shape::Polygon({{62, 66}, {22, 50}, {60, 86}}), skin.Darkened(0.1f));
    F::Part(c, Shape::Polygon({{106, 62}, {140, 44}, {110, 84}}), skin);
    // The ears are already down, with their roots inside this circle of radius 29, so the head
    // covers the joins.
    Shape head = Shape::Circle({84, 74}, 29);
    F::Part(c, head, skin, 2.5f, 5);
    F::Part(c, Shape::Polygon({{104, 80}, {126, 90}, {104, 94}}).Offset(2), skin.Darkened(0.05f), 2.0f, 0.0f);
    F::Eye(c, {92, 72}, 7.5f, {0.8f, 0.1f}, Color::Hex(0xE8B72A));
    F::Eye(c, {110, 72}, 6.5f, {0.8f, 0.1f}, Color::Hex(0xE8B72A));
    c.Fill(Shape::Capsule({84, 60}, {98, 66}, 2.4f), Palette::Ink);
    c.Fill(Shape::Capsule({106, 66}, {118, 61}, 2.2f), Palette::Ink);
    Shape mouth = Shape::Curve({86, 94}, {96, 100}, {106, 94}, 3, 2);
    c.Fill(mouth, Color::Hex(0x3A1420));
    c.Fill(Shape::Polygon({{90, 95}, {93, 95}, {91.5f, 99}}), Palette::White);
    c.Fill(Shape::Polygon({{99, 96}, {102, 95}, {100.5f, 99}}), Palette::White);
    // A dented pot for a helmet and a chunk of scrap to throw.
    Shape pot = Shape::Ellipse({82, 52}, {30, 16}).Union(Shape::Box(Rect{50, 50, 114, 58}, 3));
    // The pot follows the face so that it hides the top of the skull. Its lower edge reaches y =
    // 68 at most, which leaves the eyes at y = 72 showing beneath it.
    F::MetalPart(c, pot, Color::Hex(0x8A8F98));
    c.Soft(Shape::Circle({70, 46}, 5), 4, Color::Hex(0xB4572A).WithAlpha(0.7f), Blend::Atop);
    F::Part(c, Shape::Capsule({112, 52}, {120, 42}, 2.5f), Palette::SteelDark, 1.5f, 0);
    Shape scrap = Shape::Polygon({{114, 96}, {134, 88}, {142, 100}, {130, 116}, {116, 110}}).Offset(1.5f);
    F::MetalPart(c, scrap, Color::Hex(0x9A7A5A));
    c.Fill(Shape::Circle({128, 100}, 2.5f), Palette::Ink, Blend::Atop);
    // The near arm and fist come after the scrap, so the fingers overlap its lower corner and the
    // goblin seems to grip it.
    F::Part(c, Shape::Capsule({98, 106}, {114, 116}, 6), skin);
    F::Part(c, Shape::Circle({116, 116}, 6.5f), skin.Lightened(0.05f));
}

// The lowest parts, the feet, end near y = 112 while the ground line stays at 150, so the bat
// hovers without any special case in Draw.
void Bat(Canvas& c) {
    Color fur = Color::Hex(0x3A2E3E);
    Shape wing = Shape::Polygon({{66, 78},
                                 {36, 54},
                                 {8, 60},
                                 {14, 74},
                                 {12, 92},
                                 {26, 88},
                                 {32, 104},
                                 {44, 96},
                                 {56, 106},
                                 {64, 92}});
    // Mirroring about x = 80 maps x to 160 - x, so the tip at 8 lands at 152. Both wings come
    // before the body, which covers their roots.
    for (const Shape& w : {wing, wing.MirroredX(80)}) {
        F::Part(c, w, Color::Hex(0xC2451E), 2.5f, 3);
        c.Glow(w.Outline(1), 6, Palette::EmberHot.WithAlpha(0.6f), Blend::Atop);
        Rect b = w.Bounds();
        // Works out which wing this is from its bounds: the original spans x = 8 to 66, centre 37,
        // giving -1; the mirrored one has its centre at 123, giving +1. The ribs then fan outwards
        // on the right side.
        float side = b.Center().x < 80 ? -1.0f : 1.0f;
        // Each t is one rib, longer and steeper as t grows. On the left wing, t = 0.3 ends at
        // (47.2, 70.8) and t = 0.9 at (13.6, 92.4); the intersection trims whatever leaves the
        // membrane.
        for (float t : {0.3f, 0.6f, 0.9f})
            c.Fill(Shape::Capsule({80 + side * 16, 70}, {80 + side * (16 + 56 * t), 60 + 36 * t}, 1.6f)
                       .Intersect(w),
                   fur, Blend::Atop);
    }
    F::Part(c, Shape::Polygon({{64, 64}, {66, 40}, {78, 58}}), fur);
    F::Part(c, Shape::Polygon({{84, 58}, {96, 38}, {98, 64}}), fur);
    Shape body = Shape::Circle({80, 80}, 24);
    F::Part(c, body, fur, 2.5f, 5);
    c.Fill(Shape::Ellipse({84, 92}, {13, 9}), fur.Lightened(0.25f), Blend::Atop);
    F::GlowEye(c, {78, 76}, 6, Palette::EmberHot);
    F::GlowEye(c, {94, 76}, 5.5f, Palette::EmberHot);
    Rng rng(9);
    // There is no Atop here, unlike the sparks on the soot sprite, because these embers should
    // also show in the open air below the wings.
    for (int i = 0; i < 7; ++i)
        c.Glow(Shape::Circle({rng.Range(20, 140), rng.Range(100, 130)}, 1.5f), 4,
               Palette::EmberHot.WithAlpha(0.9f));
    c.Fill(Shape::Curve({80, 90}, {88, 94}, {96, 90}, 1.6f, 1.6f), Palette::Ink);
    c.Fill(Shape::Polygon({{82, 91}, {86, 92}, {84, 98}}), Palette::White);
    c.Fill(Shape::Polygon({{90, 92}, {94, 91}, {92, 98}}), Palette::White);
    F::Part(c, Shape::Capsule({74, 102}, {72, 110}, 2.5f), fur.Darkened(0.3f), 1.5f, 0);
    F::Part(c, Shape::Capsule({86, 102}, {88, 110}, 2.5f), fur.Darkened(0.3f), 1.5f, 0);
}

void Wolf(Canvas& c) {
    Color fur = Color::Hex(0x3A3038);
    Color belly = Color::Hex(0xFF8A2A);
    // The tail is glowed first and then painted with the same curve, so only the halo outside it
    // remains. The two curves must stay identical.
    c.Glow(Shape::Curve({34, 104}, {10, 100}, {12, 70}, 9, 5), 10, Palette::Ember.WithAlpha(0.6f));
    F::Part(c, Shape::Curve({34, 104}, {10, 100}, {12, 70}, 9, 5), fur.Darkened(0.1f));
    // These two legs are on the far side: darker, and placed before the body. The near pair
    // follows the body and overlaps it.
    F::Part(c, Shape::Capsule({50, 116}, {46, 146}, 6.5f), fur.Darkened(0.25f));
    F::Part(c, Shape::Capsule({96, 116}, {100, 146}, 6.5f), fur.Darkened(0.25f));
    Shape body = Shape::Ellipse({72, 108}, {44, 24});
    F::Part(c, body, fur, 2.5f, 5);
    c.Fill(Shape::Ellipse({76, 124}, {32, 9}), belly.WithAlpha(0.8f), Blend::Atop);
    F::Part(c, Shape::Capsule({62, 118}, {60, 148}, 6.5f), fur);
    F::Part(c, Shape::Capsule({108, 112}, {114, 148}, 6.5f), fur);
    // Chest ruff and head.
    F::Part(c, Shape::Polygon({{96, 88}, {124, 96}, {118, 128}, {108, 120}, {100, 130}, {94, 116}}).Offset(2),
            belly);
    F::Part(c, Shape::Polygon({{106, 70}, {108, 46}, {122, 66}}), fur.Darkened(0.1f));
    F::Part(c, Shape::Polygon({{122, 66}, {132, 44}, {136, 70}}), fur);
    Shape head = Shape::Circle({120, 84}, 20)
                     .Union(Shape::Polygon({{122, 74}, {152, 90}, {150, 100}, {122, 102}}).Offset(3));
    // Skull and muzzle are joined into one shape before painting, so no outline runs between them.
    // The ears were laid down earlier so that their bases vanish underneath.
    F::Part(c, head, fur, 2.5f, 4);
    c.Fill(Shape::Polygon({{126, 96}, {152, 94}, {146, 104}, {124, 104}}).Offset(2), belly, Blend::Atop);
    c.Fill(Shape::Ellipse({152, 91}, {5, 4}), Palette::Ink);
    F::GlowEye(c, {130, 80}, 4.5f, Color::Hex(0xFFD23A));
    c.Fill(Shape::Capsule({124, 72}, {136, 76}, 1.8f), Palette::Ink);
    // Lava seams across the basalt hide.
    Shape seams = Shape::Curve({44, 100}, {60, 112}, {76, 98}, 1.8f, 1.2f)
                      .Union(Shape::Curve({76, 98}, {88, 108}, {100, 96}, 1.6f, 1.0f))
                      .Union(Shape::Curve({112, 76}, {118, 86}, {114, 94}, 1.4f, 1.0f));
    // Glow first, solid line second, so that the seam keeps a crisp core. The first two curves
    // meet at (76, 98) and read as one long crack.
    c.Glow(seams, 6, Palette::Ember.WithAlpha(0.8f), Blend::Atop);
    c.Fill(seams, Palette::Flame, Blend::Atop);
    // The fangs come after the belly-coloured jaw, which would otherwise paint over them.
    c.Fill(Shape::Polygon({{136, 102}, {139, 102}, {137.5f, 107}}), Palette::White);
    c.Fill(Shape::Polygon({{144, 101}, {147, 101}, {145.5f, 106}}), Palette::White);
}

void Wraith(Canvas& c) {
    Color ash = Color::Hex(0x8A8490);
    Color ember = Palette::EmberHot;
    // A faint smoky halo, placed first so that the cloak covers its centre.
    c.Glow(Shape::Ellipse({80, 104}, {30, 40}), 16, Color::Hex(0x5A5060).WithAlpha(0.35f));
    Shape cloak = Shape::Polygon({{58, 84},
                                  {104, 84},
                                  {118, 124},
                                  {108, 120},
                                  {100, 140},
                                  {90, 126},
                                  {80, 146},
                                  {70, 126},
                                  {60, 140},
                                  {52, 120},
                                  {40, 126}})
                      .Offset(2);
    F::Part(c, cloak, ash, 2.5f, 5);
    c.Fill(cloak.Intersect(Shape::HalfPlane({0, 118}, {0, -1})), Palette::Ink.WithAlpha(0.35f), Blend::Atop);
    // Embers still smoulder in the rags.
    Rng rng(12);
    // Positions are picked from a rectangle, but the hem is ragged, so some embers may fall in a
    // gap between the points. Atop drops those, leaving only what lies on the figure.
    for (int i = 0; i < 8; ++i)
        c.Glow(Shape::Circle({rng.Range(52, 108), rng.Range(96, 136)}, 1.3f), 4, ember.WithAlpha(0.9f),
               Blend::Atop);
    F::Part(c, Shape::Curve({100, 96}, {118, 92}, {126, 78}, 6, 4), ash.Lightened(0.1f));
    // The flame sits just past the end of the arm at (126, 78). Its glow has no Atop, so the light
    // also falls on empty canvas, and the solid core follows to stay sharp.
    c.Glow(Shape::Circle({128, 72}, 6), 16, Palette::Ember.WithAlpha(0.8f));
    c.Fill(Shape::Circle({128, 72}, 6), Palette::Flame);
    Shape hood = Shape::Circle({80, 66}, 27).Union(Shape::Polygon({{58, 64}, {40, 44}, {68, 46}}));
    F::Part(c, hood, ash.Lightened(0.08f), 2.5f, 5);
    // The hollow of the hood goes over the cloth and under the eyes. Both eyes, at x = 86 and 99,
    // must stay inside this ellipse to keep their dark background.
    c.Fill(Shape::Ellipse({90, 72}, {17, 17}), Color::Hex(0x0B0614));
    F::GlowEye(c, {86, 72}, 3.6f, ember);
    F::GlowEye(c, {99, 72}, 3.2f, ember);
}

void Orc(Canvas& c) {
    Color skin = Color::Hex(0x7E8A8E);
    F::Part(c, Shape::Capsule({66, 122}, {62, 144}, 10), skin.Darkened(0.2f));
    F::Part(c, Shape::Capsule({94, 122}, {98, 144}, 10), skin.Darkened(0.1f));
    F::Part(c, Shape::Box(Rect{48, 140, 76, 152}, 5), Palette::LeatherDark);
    F::Part(c, Shape::Box(Rect{86, 140, 114, 152}, 5), Palette::LeatherDark);
    // The far arm precedes the torso, which hides its shoulder; the near arm is left to the end of
    // the painter so that it can cross the haft.
    F::Part(c, Shape::Capsule({52, 92}, {40, 124}, 10), skin.Darkened(0.2f));
    Shape torso = Shape::Box(Rect{48, 80, 114, 132}, 24);
    F::Part(c, torso, skin, 2.5f, 6);
    c.Fill(Shape::Ellipse({86, 112}, {20, 14}), skin.Lightened(0.15f), Blend::Atop);
    F::Part(c, Shape::Polygon({{50, 122}, {112, 122}, {116, 140}, {46, 140}}).Offset(2), Palette::Leather);
    F::MetalPart(c, Shape::Ellipse({58, 84}, {22, 15}), Palette::SteelDark.Lightened(0.2f));
    F::MetalPart(c, Shape::Box(Rect{62, 92, 108, 108}, 6), Palette::SteelDark);
    for (float x : {68.0f, 85.0f, 102.0f})
        c.Fill(Shape::Circle({x, 100}, 2.4f), Palette::SteelLight, Blend::Atop);
    // A cast-iron maul.
    F::Part(c, Shape::Capsule({120, 124}, {134, 60}, 4.5f), Palette::Wood);
    // The pivot (135, 48) is the centre of the box, so the maul tilts without moving. The tilt of
    // 0.2 roughly matches the haft, which leans 14 units over a height of 64, about 0.22 radians;
    // change both together.
    Shape maul = Shape::Box(Rect{114, 34, 156, 62}, 5).Rotated(0.2f, {135, 48});
    F::MetalPart(c, maul, Palette::SteelDark.Lightened(0.1f));
    Shape head = Shape::Circle({90, 62}, 22).Union(Shape::Box(Rect{72, 60, 112, 84}, 10));
    F::Part(c, head, skin, 2.5f, 4);
    F::GlowEye(c, {96, 60}, 3.8f, Color::Hex(0xFF4A2A));
    F::GlowEye(c, {110, 60}, 3.4f, Color::Hex(0xFF4A2A));
    c.Fill(Shape::Capsule({88, 52}, {102, 56}, 2.6f), Palette::Ink);
    c.Fill(Shape::Capsule({106, 56}, {116, 52}, 2.4f), Palette::Ink);
    c.Fill(Shape::Capsule({88, 76}, {110, 76}, 2.0f), Palette::Ink);
    // The tusks start just below the mouth line at y = 76 and point upwards to y = 64, so they
    // must come after it to look as if they jut from the lower jaw.
    F::Part(c, Shape::Polygon({{90, 78}, {94, 64}, {97, 78}}), Palette::Parchment, 1.5f, 0);
    F::Part(c, Shape::Polygon({{104, 78}, {107, 64}, {111, 78}}), Palette::Parchment, 1.5f, 0);
    // The fist at (121, 118) covers the lower end of the haft at (120, 124), which makes the
    // weapon look held.
    F::Part(c, Shape::Capsule({104, 96}, {120, 116}, 9), skin);
    F::Part(c, Shape::Circle({121, 118}, 9), skin.Lightened(0.05f));
}

void DarkKnight(Canvas& c) {
    Color armor = Color::Hex(0xB08A3E);
    // The variable holds a light blue, used for the line on the chest, the sword's glow and core,
    // and the light round the visor, so one edit recolours them together.
    Color red = Color::Hex(0x4FD8FF);
    // The wind-up key on its back.
    F::MetalPart(c, Shape::Capsule({50, 96}, {36, 96}, 3), Palette::SteelDark);
    F::MetalPart(c, Shape::Ellipse({30, 88}, {7, 10}).Union(Shape::Ellipse({30, 104}, {7, 10})),
                 Palette::Steel);
    F::MetalPart(c, Shape::Capsule({68, 124}, {64, 146}, 9), armor.Darkened(0.2f));
    F::MetalPart(c, Shape::Capsule({92, 124}, {96, 146}, 9), armor);
    // Cape behind.
    F::Part(c, Shape::Polygon({{56, 82}, {92, 82}, {80, 146}, {40, 142}}).Offset(2), Color::Hex(0x2E4A6A));
    Shape body = Shape::Box(Rect{54, 80, 108, 130}, 16);
    F::MetalPart(c, body, armor);
    c.Fill(Shape::Capsule({82, 86}, {82, 124}, 2), red.WithAlpha(0.8f), Blend::Atop);
    // Kite shield on the far arm.
    Shape shield = Shape::Polygon({{34, 84}, {66, 84}, {66, 116}, {50, 138}, {34, 116}}).Offset(3);
    F::MetalPart(c, shield, armor.Lightened(0.1f));
    // Subtracting the hub from the star leaves a real hole, so the metal of the shield shows
    // through the gear.
    Shape gear = Shape::Star({50, 106}, 8, 11, 8).Subtract(Shape::Circle({50, 106}, 4));
    c.Fill(gear, Palette::SteelLight, Blend::Atop);
    // Greatsword.
    Shape blade = Shape::Polygon({{118, 106}, {118, 30}, {124, 20}, {130, 30}, {130, 106}});
    // The blade is symmetrical about x = 124, and the lit core, the guard and the fist are lined
    // up on that axis. Moving the sword means shifting them all.
    c.Glow(blade, 8, red.WithAlpha(0.4f));
    F::MetalPart(c, blade, Palette::SteelLight);
    c.Fill(Shape::Capsule({124, 100}, {124, 36}, 1.5f), red, Blend::Atop);
    F::MetalPart(c, Shape::Capsule({108, 108}, {140, 108}, 4), Palette::Gold.Darkened(0.2f));
    F::MetalPart(c, Shape::Ellipse({100, 86}, {18, 13}), armor.Lightened(0.15f));
    F::Part(c, Shape::Circle({124, 116}, 7.5f), armor.Lightened(0.2f));
    // Helm with plume and burning visor.
    c.Soft(Shape::Circle({72, 30}, 7).Union(Shape::Circle({64, 20}, 9)), 8,
           Palette::SteelLight.WithAlpha(0.5f));
    // The chimney's lower end at y = 40 is overlapped by the helm, so it has to be painted before
    // it. The steam is earlier still and appears to rise from behind.
    F::MetalPart(c, Shape::Box(Rect{74, 30, 84, 40}, 2), Palette::SteelDark);
    Shape helm = Shape::Circle({84, 58}, 24).Union(Shape::Box(Rect{62, 56, 106, 82}, 8));
    F::MetalPart(c, helm, armor.Lightened(0.1f));
    Shape visor = Shape::Box(Rect{84, 58, 108, 64}, 2);
    c.Fill(visor, Palette::Ink);
    c.Glow(visor, 6, red.WithAlpha(0.9f));
    // Shrinking by one unit turns the 24 by 6 slot into a 22 by 4 light, which leaves a dark rim
    // tinted by the glow.
    c.Fill(visor.Offset(-1), Color::Hex(0xFF8A6A));
}

void Golem(Canvas& c) {
    Color rock = Color::Hex(0x5E5860);
    Color moss = Color::Hex(0x9A949C);
    Color rune = Palette::Ember;
    F::Part(c, Shape::Circle({62, 136}, 14), rock.Darkened(0.2f));
    F::Part(c, Shape::Circle({100, 136}, 14), rock.Darkened(0.1f));
    F::Part(c, Shape::Circle({36, 104}, 18), rock.Darkened(0.25f));
    Shape torso =
        Shape::Polygon({{44, 78}, {80, 60}, {118, 74}, {124, 110}, {104, 132}, {60, 132}, {40, 112}})
            .Offset(4);
    F::Part(c, torso, rock, 2.5f, 7);
    // Grain touches what is on the canvas at this moment, so the legs, far arm and torso are
    // roughened, while the moss, cracks, head and near fist added later stay smooth.
    c.Grain(5, 0.2f, 77);
    c.Fill(Shape::Ellipse({70, 72}, {22, 8}).Intersect(torso), moss, Blend::Atop);
    Shape cracks = Shape::Curve({82, 90}, {90, 102}, {82, 114}, 2.2f, 1.5f)
                       .Union(Shape::Curve({82, 90}, {70, 96}, {62, 92}, 1.8f, 1.0f))
                       .Union(Shape::Curve({82, 114}, {96, 118}, {104, 110}, 1.8f, 1.0f));
    // The ember halo is held to the stone by Atop, then the white fill gives the crack a hot
    // centre. In the reverse order the halo would tint the white.
    c.Glow(cracks, 6, rune.WithAlpha(0.8f), Blend::Atop);
    c.Fill(cracks, Palette::White, Blend::Atop);
    // The core glows without Atop and over a wider radius than the cracks, so it reads as the
    // source of their light.
    c.Glow(Shape::Circle({82, 102}, 6), 12, rune.WithAlpha(0.9f));
    c.Fill(Shape::RegularPolygon({82, 102}, 6, 7), Palette::White);
    // Crystals on the shoulder, a small boulder head, huge fist.
    for (Vec2 p : {Vec2{102, 66}, Vec2{112, 70}}) Brush::Gem(c, p, 8, rune, 4, 2);
    Shape head = Shape::Polygon({{70, 42}, {94, 34}, {110, 46}, {106, 66}, {76, 66}}).Offset(3);
    F::Part(c, head, rock.Lightened(0.08f), 2.5f, 4);
    F::GlowEye(c, {92, 52}, 4, rune);
    F::GlowEye(c, {104, 52}, 3.5f, rune);
    F::Part(c, Shape::Capsule({112, 88}, {128, 112}, 12), rock.Lightened(0.05f), 2.5f, 4);
    // The near fist is last among the limbs and larger than the far one (radius 17), which brings
    // it towards the viewer.
    F::Part(c, Shape::Circle({132, 120}, 17), rock, 2.5f, 4);
    c.Fill(Shape::Ellipse({126, 106}, {10, 5}), moss.WithAlpha(0.9f), Blend::Atop);
}

void Dragon(Canvas& c) {
    Color scale = Color::Hex(0x9A4A26);
    Color belly = Color::Hex(0xC9B48A);
    Shape wing =
        Shape::Polygon({{70, 76}, {40, 20}, {20, 30}, {8, 70}, {24, 66}, {28, 88}, {44, 80}, {52, 98}});
    F::Part(c, wing, scale.Darkened(0.35f), 2.5f, 3);
    // The ribs run from near the top of the wing to three of its own corner points. If the polygon
    // changes, these tips must be changed to match.
    for (Vec2 tip : {Vec2{8, 70}, Vec2{28, 88}, Vec2{52, 98}})
        c.Fill(Shape::Capsule({42, 24}, tip, 1.5f).Intersect(wing), scale.Lightened(0.2f), Blend::Atop);
    F::Part(c, Shape::Curve({50, 130}, {14, 140}, {16, 108}, 10, 3), scale);
    F::Part(c, Shape::Polygon({{10, 112}, {22, 100}, {24, 116}}), belly.Darkened(0.1f), 2.0f, 0);
    F::Part(c, Shape::Capsule({60, 124}, {56, 146}, 10), scale.Darkened(0.2f));
    Shape body = Shape::Ellipse({78, 112}, {36, 30});
    F::Part(c, body, scale, 2.5f, 6);
    // Clipped to the body, because Atop by itself would also let the pale belly run over the tail
    // and the far leg painted before it.
    c.Fill(Shape::Ellipse({92, 118}, {18, 24}).Intersect(body), belly, Blend::Atop);
    for (float y : {104.0f, 114.0f, 124.0f})
        c.Fill(Shape::Capsule({80, y}, {106, y}, 1.0f).Intersect(body), belly.Darkened(0.35f), Blend::Atop);
    c.Glow(Shape::Circle({94, 112}, 4), 14, Palette::Ember.WithAlpha(0.5f), Blend::Atop);
    F::Part(c, Shape::Capsule({96, 128}, {102, 146}, 10), scale);
    // The neck tapers from the chest to the head. It covers the top of the body and is in turn
    // covered by the head, so both joins disappear.
    F::Part(c, Shape::Curve({90, 92}, {104, 74}, {112, 58}, 14, 11), scale);
    // Head with horns and a smoking snout.
    F::Part(c, Shape::Curve({106, 44}, {94, 30}, {84, 30}, 4.5f, 1.5f), belly.Lightened(0.3f));
    F::Part(c, Shape::Curve({114, 42}, {106, 24}, {98, 20}, 4.5f, 1.5f), belly.Lightened(0.3f));
    Shape head = Shape::Circle({114, 56}, 17)
                     .Union(Shape::Polygon({{114, 44}, {150, 56}, {150, 70}, {114, 72}}).Offset(3));
    F::Part(c, head, scale, 2.5f, 4);
    c.Fill(Shape::Polygon({{120, 66}, {150, 66}, {148, 72}, {118, 74}}).Offset(1.5f), belly, Blend::Atop);
    F::GlowEye(c, {122, 52}, 4, Palette::Lightning);
    c.Fill(Shape::Capsule({116, 46}, {130, 48}, 2), Palette::Ink);
    c.Fill(Shape::Circle({146, 58}, 2), Palette::Ink);
    // The smoke has no Atop, since it must drift beyond the snout, which ends near x = 153, into
    // empty canvas.
    c.Soft(Shape::Circle({156, 64}, 6).Union(Shape::Circle({150, 76}, 4)), 6,
           Color::Hex(0x8AA06A).WithAlpha(0.7f));
    // One patina spot each for the neck and the wing and two for the body. They come late so that
    // they weather the finished colours.
    for (Vec2 p : {Vec2{64, 100}, Vec2{76, 122}, Vec2{104, 66}, Vec2{30, 52}})
        c.Soft(Shape::Circle(p, 5), 5, Color::Hex(0x5A8A7A).WithAlpha(0.7f), Blend::Atop);
    c.Fill(Shape::Polygon({{132, 70}, {135, 70}, {133.5f, 75}}), Palette::White);
    c.Fill(Shape::Polygon({{140, 70}, {143, 70}, {141.5f, 75}}), Palette::White);
}

} // namespace

// The position in the table is the look number, and the text becomes part of a catalogue path, so
// renaming or reordering an entry changes the paths. Numbers out of range are clamped: -1 gives
// "SootSprite". The pointers refer to string literals and stay valid for the whole run.
const char* EnemyPainter::LookName(int look) {
    static constexpr std::array<const char*, LookCount> names = {
        "SootSprite", "RustBeetle", "SlagSlime",       "CinderBat", "ScrapGoblin", "AshWraith",
        "IronTroll",  "MagmaHound", "ClockworkKnight", "SlagKing",  "RustWyrm",    "AshTitan"};
    return names[static_cast<std::size_t>(std::clamp(look, 0, LookCount - 1))];
}

// Reverse lookup by an exact, case-sensitive match. Callers should test for -1 before using the
// result, because LookName would clamp it and quietly return the first name.
int EnemyPainter::LookOfName(const std::string& name) {
    for (int look = 0; look < LookCount; ++look)
        if (name == LookName(look)) return look;
    return -1;
}

// Looks 0 to 5 are normal, 6 to 8 elite, and 9 upwards bosses. A look inserted in the middle
// shifts these limits, and with them the canvas size and the ring.
EnemyPainter::Tier EnemyPainter::TierOf(int look) {
    if (look >= 9) return Tier::Boss;
    return look >= 6 ? Tier::Elite : Tier::Normal;
}

int EnemyPainter::PixelSize(int look) {
    switch (TierOf(look)) {
    case Tier::Boss: return 300;
    case Tier::Elite: return 200;
    default: return 160;
    }
}

// Each look gets two entries with the same painter and size, one by number and one by name: look 4
// is both "Sprites/InGame/Enemy_04" and "Sprites/InGame/Enemy/ScrapGoblin".
void EnemyPainter::Register(SpriteCatalog& catalog) {
    for (int look = 0; look < LookCount; ++look) {
        char name[40];
        // A two-digit look needs 24 characters with the terminator, well within the 40, and
        // snprintf would cut the text rather than overrun the buffer.
        std::snprintf(name, sizeof name, "Sprites/InGame/Enemy_%02d", look);
        int size = PixelSize(look);
        // The look is captured by value, so the callback keeps its own number whenever it runs; a
        // reference would dangle once the loop moves on.
        auto paint = [look](Canvas& c) { Draw(c, look); };
        catalog.Add(name, size, size, paint);
        catalog.Add(std::string("Sprites/InGame/Enemy/") + LookName(look), size, size, paint);
    }
    catalog.Add("Sprites/InGame/Elite_Ring", 200, 80, [](Canvas& c) {
        // The scale makes 130 design units span the width, 65 on either side of the centre. The
        // ring's half-width is 52, which leaves 13 units for its line and glow. The boss version
        // keeps the same framing at 300 by 120.
        c.SetViewAbout({80, 150}, {100, 40}, 200.0f / 130.0f);
        Ring(c, Color::Hex(0xB45CFF));
    });
    catalog.Add("Sprites/InGame/Boss_Ring", 300, 120, [](Canvas& c) {
        c.SetViewAbout({80, 150}, {150, 60}, 300.0f / 130.0f);
        Ring(c, Color::Hex(0xFF3B30));
    });
}

// Centred on (80, 150), the point that views map to the feet, so the same shape serves the
// standalone ring sprites and the figures in Draw. The caller must set the view first.
void EnemyPainter::Ring(Canvas& c, Color color) {
    Shape ring = Shape::Ellipse({80, 150}, {52, 15}).Outline(3);
    c.Glow(ring, 10, color.WithAlpha(0.55f));
    c.Fill(ring, color.Lightened(0.4f));
    c.Soft(Shape::Ellipse({80, 150}, {46, 11}), 10, color.WithAlpha(0.25f));
}

// Expects a canvas whose view already maps the design space. Some painters use Atop, so it should
// start empty, or their details could land on earlier pixels.
void EnemyPainter::Figure(Canvas& c, int look) {
    switch (look) {
    case 0: SootSprite(c); break;
    case 1: RustBeetle(c); break;
    case 2: Slime(c, Color::Hex(0x7A6E6A), true); break;
    case 3: Bat(c); break;
    case 4: Goblin(c); break;
    case 5: Wraith(c); break;
    case 6: Orc(c); break;
    case 7: Wolf(c); break;
    case 8: DarkKnight(c); break;
    // The same slime in a hotter colour, with the crown added last so that its base, centred at x
    // = 88, covers the bump on top.
    case 9:
        Slime(c, Color::Hex(0xE0561E), true);
        Crown(c, {88, 58}, 20);
        break;
    case 10: Dragon(c); break;
    // Takes look 11 and any number without a case of its own, so a new look needs its case added
    // here as well as its name.
    default: Golem(c); break;
    }
}

// The scale comes from the width alone, so the canvas is expected to be square: 160 pixels give 1,
// 200 give 1.25 and 300 give 1.875.
void EnemyPainter::Draw(Canvas& c, int look) {
    float scale = static_cast<float>(c.Width()) / 160.0f;
    Tier tier = TierOf(look);
    // Elites and bosses stand a little higher to leave room for the ring around their feet.
    Vec2 feet{static_cast<float>(c.Width()) * 0.5f, (tier == Tier::Normal ? 150.0f : 140.0f) * scale};
    // The ring uses the full scale, without the figure's reduction. On a 200-pixel elite the feet
    // are at y = 175 and the ellipse reaches about 194; with feet at 150 units it would pass 206
    // and be cut off.
    if (tier != Tier::Normal) {
        c.SetViewAbout({80, 150}, feet, scale);
        Ring(c, tier == Tier::Boss ? Color::Hex(0xFF3B30) : Color::Hex(0xB45CFF));
    }
    // A separate layer keeps the ring out of the figure's Atop painting and lets the outline
    // follow the creature alone.
    Canvas layer(c.Width(), c.Height());
    // Shrinking about the feet keeps them in the middle of the ring and frees space at the edges
    // for the outline. An elite ends at 1.25 × 0.88 = 1.1 pixels per unit.
    layer.SetViewAbout({80, 150}, feet, scale * (tier == Tier::Normal ? 0.94f : 0.88f));
    Figure(layer, look);
    // Must follow Figure, since it needs the finished silhouette. The width grows with the sprite,
    // 1.5, 1.875 and about 2.8 pixels for the three sizes, and the cap of 3 takes over from a
    // scale of 2.
    layer.AddOutline(std::min(1.5f * scale, 3.0f), Palette::Ink);
    // Composited last, so the creature stands in front of the ring.
    c.Draw(layer, 0, 0);
}

} // namespace GenSprites
