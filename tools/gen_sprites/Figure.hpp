#pragma once

#include "Canvas.hpp"

namespace GenSprites {

// Small drawing helpers for the chibi characters: cel-shaded parts with ink lines, and faces.
class Figure {
public:
    // A part filled with a top-lit gradient of its colour, inked and rim-shaded.
    static void Part(Canvas& c, const Shape& s, Color color, float ink = 2.5f, float shade = 4.0f);
    // A part with a metal finish.
    static void MetalPart(Canvas& c, const Shape& s, Color color, float ink = 2.5f);
    // A cartoon eye looking along dir (unit vector); radius is the white's.
    static void Eye(Canvas& c, Vec2 center, float radius, Vec2 dir, Color iris);
    // A glowing eye for monsters and constructs.
    static void GlowEye(Canvas& c, Vec2 center, float radius, Color color);
    // A soft ellipse of ground shadow under feet.
    static void Feet(Canvas& c, Vec2 center, float width);
};

} // namespace GenSprites
