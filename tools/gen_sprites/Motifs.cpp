/*
 * Builds outlines for an anvil, a hammer and a sword from proportions relative to one size. Anvil,
 * hammer head and blade are unit polygons that go through Place; the other parts are capsules and
 * circles whose offsets are rotated the same way. Parts of one object fit together when they are
 * given the same anchor, size and angle.
 */
#include "Motifs.hpp"

#include <vector>

namespace GenSprites {

namespace {

// Scales and rotates about the unit origin before moving, so the point (0, 0) lands on origin at
// whatever angle is given.
Shape Place(std::vector<Vec2> unitPoints, Vec2 origin, float scale, float angle) {
    for (Vec2& p : unitPoints) p = origin + (p * scale).Rotated(angle);
    return Shape::Polygon(std::move(unitPoints));
}

} // namespace

// With a width of 200, the horn tip lies 124 left of topCenter, the right end 90 to the right and
// the base 100 below.
Shape Motifs::Anvil(Vec2 topCenter, float width) {
    std::vector<Vec2> pts = {
        {-0.62f, 0.03f}, {-0.30f, 0.0f},  {0.40f, 0.0f},   {0.45f, 0.02f},  {0.45f, 0.12f},
        {0.36f, 0.17f},  {0.20f, 0.19f},  {0.13f, 0.34f},  {0.24f, 0.40f},  {0.34f, 0.44f},
        {0.34f, 0.50f},  {-0.28f, 0.50f}, {-0.28f, 0.44f}, {-0.18f, 0.40f}, {-0.09f, 0.34f},
        {-0.15f, 0.19f}, {-0.28f, 0.17f}, {-0.40f, 0.12f}, {-0.52f, 0.07f},
    };
    return Place(std::move(pts), topCenter, width, 0.0f).Offset(width * 0.004f);
}

Shape Motifs::HammerHead(Vec2 center, float size, float angle) {
    // A blunt face on the left, a tapered peen on the right.
    std::vector<Vec2> pts = {{-0.42f, -0.17f}, {0.18f, -0.15f}, {0.40f, -0.08f},
                             {0.40f, 0.08f},   {0.18f, 0.15f},  {-0.42f, 0.17f}};
    return Place(std::move(pts), center, size, angle).Offset(size * 0.02f);
}

// Starts 0.1 of the size below the head's centre, inside the head's half height of about 0.17, so
// no gap shows between them. The far end is the thicker one.
Shape Motifs::HammerHandle(Vec2 headCenter, float size, float angle) {
    Vec2 a = headCenter + Vec2{0.0f, 0.1f * size}.Rotated(angle);
    Vec2 b = headCenter + Vec2{0.0f, 1.0f * size}.Rotated(angle);
    return Shape::Capsule(a, b, size * 0.065f, size * 0.08f);
}

// The tip is 0.74 of the length from the guard, or 74 units for a length of 100; grip and pommel
// take up most of the rest.
Shape Motifs::SwordBlade(Vec2 guard, float length, float angle) {
    std::vector<Vec2> pts = {
        {-0.055f, -0.02f}, {-0.055f, -0.62f}, {0.0f, -0.74f}, {0.055f, -0.62f}, {0.055f, -0.02f}};
    return Place(std::move(pts), guard, length, angle);
}

Shape Motifs::SwordGuard(Vec2 guard, float length, float angle) {
    Vec2 a = guard + Vec2{-0.2f * length, 0.0f}.Rotated(angle);
    Vec2 b = guard + Vec2{0.2f * length, 0.0f}.Rotated(angle);
    return Shape::Capsule(a, b, length * 0.035f).Union(Shape::Circle(guard, length * 0.06f));
}

Shape Motifs::SwordGrip(Vec2 guard, float length, float angle) {
    Vec2 a = guard + Vec2{0.0f, 0.02f * length}.Rotated(angle);
    Vec2 b = guard + Vec2{0.0f, 0.2f * length}.Rotated(angle);
    return Shape::Capsule(a, b, length * 0.03f);
}

// The pommel reaches back to 0.24 - 0.05 = 0.19, overlapping the grip, whose axis ends at 0.2.
Shape Motifs::SwordPommel(Vec2 guard, float length, float angle) {
    return Shape::Circle(guard + Vec2{0.0f, 0.24f * length}.Rotated(angle), length * 0.05f);
}

} // namespace GenSprites
