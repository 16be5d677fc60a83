/*
 * Layers simple shapes into shaded body parts, eyes and ground shadows. Every helper paints
 * straight onto the canvas from back to front, so the order of calls decides what covers what.
 */
#include "Figure.hpp"

#include "Brush.hpp"
#include "Palette.hpp"

namespace GenSprites {

void Figure::Part(Canvas& c, const Shape& s, Color color, float ink, float shade) {
    Rect b = s.Bounds();
    // The gradient spans the part's own bounds, so a small part runs through the same light to
    // dark range as a large one.
    Brush::Inked(c, s, Paint::Linear({0, b.y0}, {0, b.y1}, color.Lightened(0.12f), color.Darkened(0.12f)),
                 ink);
    if (shade > 0.0f) Brush::RimLight(c, s, shade, 0.28f, 0.3f);
}

void Figure::MetalPart(Canvas& c, const Shape& s, Color color, float ink) {
    Rect b = s.Bounds();
    Brush::Inked(c, s, Brush::Metal(color, {b.x0, b.y0}, {b.x1, b.y1}), ink);
    Brush::RimLight(c, s, 3.0f, 0.4f, 0.25f);
}

void Figure::Eye(Canvas& c, Vec2 center, float radius, Vec2 dir, Color iris) {
    Shape white = Shape::Ellipse(center, {radius * 0.8f, radius});
    c.Fill(white.Offset(1.6f), Palette::Ink);
    c.Fill(white, Palette::White);
    // With radius 10 and dir (1, 0) the iris centre moves 3 to the right and its edge reaches 8.5,
    // past the white's 8. The intersections cut off that overhang.
    Vec2 pc = center + dir * (radius * 0.3f);
    c.Fill(Shape::Ellipse(pc, {radius * 0.55f, radius * 0.7f}).Intersect(white), iris);
    c.Fill(Shape::Ellipse(pc, {radius * 0.3f, radius * 0.42f}).Intersect(white), Palette::Ink);
    c.Fill(Shape::Circle(pc + Vec2{-radius * 0.2f, -radius * 0.3f}, radius * 0.2f), Palette::White);
}

void Figure::GlowEye(Canvas& c, Vec2 center, float radius, Color color) {
    c.Glow(Shape::Circle(center, radius * 0.6f), radius * 2.2f, color.WithAlpha(0.6f));
    c.Fill(Shape::Ellipse(center, {radius, radius * 0.75f}), color.Lightened(0.3f));
    c.Fill(Shape::Ellipse(center, {radius * 0.5f, radius * 0.4f}), Palette::White);
}

void Figure::Feet(Canvas& c, Vec2 center, float width) {
    c.Soft(Shape::Ellipse(center, {width * 0.5f, width * 0.14f}), width * 0.12f,
           Palette::Ink.WithAlpha(0.3f));
}

} // namespace GenSprites
