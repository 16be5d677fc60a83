#pragma once

#include "Canvas.hpp"
#include "Palette.hpp"

namespace GenSprites {

// Shared finishing strokes of the house style: ink outlines, metal and gloss gradients, rim light and shade,
// gems and sparkles. Every painter uses these so the sprites read as one set.
class Brush {
public:
    // The shape with an ink outline of the given width around it.
    static void Inked(Canvas& c, const Shape& shape, const Paint& paint, float outline,
                      Color ink = Palette::Ink);
    // Polished metal along an axis: bright edge, mid tone, dark band, a little bounce light at the far end.
    static Paint Metal(Color base, Vec2 from, Vec2 to);
    // Top-lit vertical gloss over a box.
    static Paint Gloss(Color base, float top, float bottom);
    // Light along the upper-left edge and shade along the lower-right, clipped to the shape.
    static void RimLight(Canvas& c, const Shape& shape, float width, float lightAlpha = 0.45f,
                         float shadeAlpha = 0.3f);
    // A faceted gem of the given colour.
    static void Gem(Canvas& c, Vec2 center, float radius, Color color, int sides = 6, float outline = 3.0f);
    // A four-pointed twinkle.
    static void Sparkle(Canvas& c, Vec2 center, float radius, Color color, float rotation = 0.0f);
    // A soft elliptical contact shadow.
    static void GroundShadow(Canvas& c, Vec2 center, Vec2 radii, float alpha = 0.35f);
};

} // namespace GenSprites
