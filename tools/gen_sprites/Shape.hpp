#pragma once

#include "Rect.hpp"
#include "Vec2.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace GenSprites {

// A filled region given by its signed distance: negative inside, positive outside, in the units it was built in.
// Distances give anti-aliased edges, outlines, glows and soft shadows from the same description.
// Copies share the distance function, so building big compositions stays cheap.
class Shape {
public:
    using DistanceFn = std::function<float(Vec2)>;

    Shape(Rect bounds, DistanceFn distance);

    float Distance(Vec2 p) const { return (*_distance)(p); }
    // Every point with a negative distance lies inside; the canvas pads it for edges and glows.
    const Rect& Bounds() const { return _bounds; }

    static Shape Circle(Vec2 center, float radius);
    static Shape Ellipse(Vec2 center, Vec2 radii);
    static Shape Box(Rect rect, float cornerRadius = 0.0f);
    static Shape Polygon(std::vector<Vec2> points);
    // A thick line with round caps; the radius may change from one end to the other.
    static Shape Capsule(Vec2 a, Vec2 b, float radiusA, float radiusB);
    static Shape Capsule(Vec2 a, Vec2 b, float radius) { return Capsule(a, b, radius, radius); }
    // A thick quadratic curve from a to b bent towards control, tapering from radiusA to radiusB.
    static Shape Curve(Vec2 a, Vec2 control, Vec2 b, float radiusA, float radiusB, int segments = 16);
    static Shape Star(Vec2 center, int points, float outer, float inner, float rotation = 0.0f);
    static Shape RegularPolygon(Vec2 center, int sides, float radius, float rotation = 0.0f);
    // Everything on the side of the line through point that the normal points away from.
    static Shape HalfPlane(Vec2 point, Vec2 outwardNormal);
    static Shape Ring(Vec2 center, float radius, float thickness);

    Shape Union(const Shape& other) const;
    Shape SmoothUnion(const Shape& other, float k) const;
    Shape Intersect(const Shape& other) const;
    Shape Subtract(const Shape& other) const;
    // Grows (positive) or shrinks (negative) the region; growing also rounds its corners.
    Shape Offset(float by) const;
    // The band of the given width centred on the edge.
    Shape Outline(float width) const;
    Shape Translated(Vec2 by) const;
    Shape Rotated(float radians, Vec2 pivot) const;
    Shape Scaled(float factor, Vec2 pivot) const;
    Shape ScaledXY(Vec2 factor, Vec2 pivot) const;
    Shape MirroredX(float axisX) const;

private:
    Rect _bounds;
    std::shared_ptr<const DistanceFn> _distance;
};

} // namespace GenSprites
