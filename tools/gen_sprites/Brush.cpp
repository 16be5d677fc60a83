/*
 * Builds the shared finishing effects from Canvas fills, soft shapes and glows. Metal and Gloss
 * only return gradients for the caller to fill with, while the others paint at once. RimLight and
 * the facets of Gem blend with Atop, so they show only where the canvas is already painted, and
 * the body must come first.
 */
#include "Brush.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace GenSprites {

// The ink is a grown copy under the shape, not a stroke: a disc of radius 20 with outline 3 gets
// an ink disc of radius 23. With translucent paint the ink therefore shows through the inside as
// well.
void Brush::Inked(Canvas& c, const Shape& shape, const Paint& paint, float outline, Color ink) {
    if (outline > 0.0f) c.Fill(shape.Offset(outline), ink);
    c.Fill(shape, paint);
}

Paint Brush::Metal(Color base, Vec2 from, Vec2 to) {
    return Paint::Linear(from, to,
                         {{0.0f, base.Lightened(0.65f)},
                          {0.28f, base.Lightened(0.15f)},
                          {0.55f, base.Darkened(0.25f)},
                          {0.85f, base.Darkened(0.45f)},
                          {1.0f, base.Lightened(0.05f)}});
}

// Both ends have x = 0, so the colour depends on y alone. From top 100 to bottom 200, the plain
// base colour falls at 150.
Paint Brush::Gloss(Color base, float top, float bottom) {
    return Paint::Linear({0.0f, top}, {0.0f, bottom},
                         {{0.0f, base.Lightened(0.35f)}, {0.5f, base}, {1.0f, base.Darkened(0.3f)}});
}

// Subtracting a copy shifted up and left leaves a crescent at the lower right for the shade; the
// opposite shift leaves the one for the light. Atop clips to whatever paint is on the canvas, so
// the soft edge can also touch neighbouring paint.
void Brush::RimLight(Canvas& c, const Shape& shape, float width, float lightAlpha, float shadeAlpha) {
    Vec2 d{width * 0.7f, width * 0.7f};
    if (shadeAlpha > 0.0f)
        c.Soft(shape.Subtract(shape.Translated(-d)), width * 0.6f, Palette::Ink.WithAlpha(shadeAlpha),
               Blend::Atop);
    if (lightAlpha > 0.0f)
        c.Soft(shape.Subtract(shape.Translated(d)), width * 0.6f, Palette::White.WithAlpha(lightAlpha),
               Blend::Atop);
}

void Brush::Gem(Canvas& c, Vec2 center, float radius, Color color, int sides, float outline) {
    const float pi = std::numbers::pi_v<float>;
    Shape body = Shape::RegularPolygon(center, sides, radius,
                                       pi / static_cast<float>(sides) * (sides % 2 == 0 ? 1.0f : 0.0f));
    c.Fill(body.Offset(outline), Palette::Ink);
    c.Fill(body, Paint::Linear(center + Vec2{-radius, -radius}, center + Vec2{radius, radius},
                               color.Lightened(0.35f), color.Darkened(0.35f)));
    // Facets: a lighter table in the middle and alternating light and dark wedges around it.
    float inner = radius * 0.55f;
    // Must follow the same even or odd turn as the body, or the wedges miss its corners. Six sides
    // give 30 - 90 = -60 degrees for the first corner, five give -90.
    float rot = pi / static_cast<float>(sides) * (sides % 2 == 0 ? 1.0f : 0.0f) - pi / 2.0f;
    for (int i = 0; i < sides; ++i) {
        float a0 = rot + 2.0f * pi * static_cast<float>(i) / static_cast<float>(sides);
        float a1 = rot + 2.0f * pi * static_cast<float>(i + 1) / static_cast<float>(sides);
        Shape wedge =
            Shape::Polygon({center + Vec2::FromAngle(a0, inner), center + Vec2::FromAngle(a0, radius),
                            center + Vec2::FromAngle(a1, radius), center + Vec2::FromAngle(a1, inner)});
        // The sign picks the overlay and the size its strength. With six sides the first wedge has
        // sin(75 degrees) = 0.97 and gets white at about 0.21; the fourth has -0.97 and gets ink
        // at about 0.24, the minus sign making that alpha positive.
        float shade = std::sin(a0 + pi * 0.75f);
        c.Fill(wedge,
               shade > 0 ? Palette::White.WithAlpha(0.22f * shade) : Palette::Ink.WithAlpha(-0.25f * shade),
               Blend::Atop);
    }
    Shape table = Shape::RegularPolygon(center, sides, inner,
                                        pi / static_cast<float>(sides) * (sides % 2 == 0 ? 1.0f : 0.0f));
    c.Fill(table,
           Paint::Linear(center - Vec2{0, inner}, center + Vec2{0, inner}, color.Lightened(0.55f),
                         color.Lightened(0.1f)),
           Blend::Atop);
    Sparkle(c, center + Vec2{-radius * 0.32f, -radius * 0.36f}, radius * 0.42f,
            Palette::White.WithAlpha(0.95f));
}

void Brush::Sparkle(Canvas& c, Vec2 center, float radius, Color color, float rotation) {
    c.Glow(Shape::Circle(center, radius * 0.12f), radius * 0.6f, color.WithAlpha(color.a * 0.5f), Blend::Add);
    c.Fill(Shape::Star(center, 4, radius, radius * 0.18f, rotation), color);
}

void Brush::GroundShadow(Canvas& c, Vec2 center, Vec2 radii, float alpha) {
    // Softness follows the smaller radius, so a flat ellipse of 40 x 10 fades over 8 units and
    // keeps its dark core.
    c.Soft(Shape::Ellipse(center, radii), std::min(radii.x, radii.y) * 0.8f, Palette::Ink.WithAlpha(alpha));
}

} // namespace GenSprites
