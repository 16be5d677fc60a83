/*
 * Builds shapes as a bounding box plus a function that returns the signed distance, and derives
 * new shapes from old ones. Primitives compute the distance from geometry; the combining
 * operations capture the operands' shared functions, so the operands themselves may go away.
 * Nothing is evaluated until a point is sampled. Transforms map the box forwards but the sample
 * point backwards. Each operation has to keep its box around every point with a negative distance.
 */
#include "Shape.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace GenSprites {

namespace {

// Stands for "no limit" in boxes and for "far away" as the start of minimum searches.
constexpr float Huge = 1.0e6f;

// Starts inverted so the first point sets every side; with no points the box stays inverted and
// counts as empty.
Rect PointsBounds(const std::vector<Vec2>& points) {
    Rect r{Huge, Huge, -Huge, -Huge};
    for (Vec2 p : points) r = r.Including(p);
    return r;
}

// Drops p onto the segment, clamps to its ends and hands the position back in t so callers can
// blend radii. From (0, 0) to (10, 0), the point (4, 3) gives t = 0.4 and distance 3. A segment of
// no length gives t = 0 and the distance to a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b, float& t) {
    Vec2 pa = p - a;
    Vec2 ba = b - a;
    float len2 = ba.Dot(ba);
    t = len2 > 1e-12f ? std::clamp(pa.Dot(ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * t).Length();
}

// Boxes the four mapped corners, so a turned box grows: a square of side 2 turned by an eighth of
// a circle needs about 2.83.
Rect TransformedBounds(const Rect& r, const std::function<Vec2(Vec2)>& map) {
    // An unlimited box passes through unchanged, because scaling it down would put an edge on a
    // region that has none.
    if (r.x0 <= -Huge || r.x1 >= Huge) return r;
    Rect out{Huge, Huge, -Huge, -Huge};
    for (Vec2 corner : {Vec2{r.x0, r.y0}, Vec2{r.x1, r.y0}, Vec2{r.x0, r.y1}, Vec2{r.x1, r.y1}})
        out = out.Including(map(corner));
    return out;
}

} // namespace

Shape::Shape(Rect bounds, DistanceFn distance)
    : _bounds(bounds), _distance(std::make_shared<const DistanceFn>(std::move(distance))) {}

Shape Shape::Circle(Vec2 center, float radius) {
    return {Rect::FromCenter(center, {radius, radius}),
            [=](Vec2 p) { return (p - center).Length() - radius; }};
}

Shape Shape::Ellipse(Vec2 center, Vec2 radii) {
    // A close approximation of the true distance, exact on the axes; good enough for edge coverage.
    return {Rect::FromCenter(center, radii), [=](Vec2 p) {
                Vec2 q = p - center;
                // k0 is 1 on the edge and k1 turns the excess into a length. With radii 10 and 5,
                // the offset (20, 0) gives k0 = 2 and k1 = 0.2, so 2 * 1 / 0.2 = 10.
                float k0 = Vec2{q.x / radii.x, q.y / radii.y}.Length();
                float k1 = Vec2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)}.Length();
                // Near the centre k1 approaches 0 and the division would fail; the shorter radius
                // is the depth there.
                if (k1 < 1e-9f) return -std::min(radii.x, radii.y);
                return k0 * (k0 - 1.0f) / k1;
            }};
}

Shape Shape::Box(Rect rect, float cornerRadius) {
    Vec2 c = rect.Center();
    Vec2 half{rect.Width() * 0.5f, rect.Height() * 0.5f};
    // A radius above half the shorter side is cut to it, which gives fully round ends.
    float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    return {rect, [=](Vec2 p) {
                // Folds p into one quadrant and measures from the centre of the corner arc. For a
                // 20 by 20 box with r = 2, a point 13 right of the centre gives q = (5, -8) and a
                // distance of 5 - 2 = 3.
                Vec2 q{std::abs(p.x - c.x) - half.x + r, std::abs(p.y - c.y) - half.y + r};
                Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
            }};
}

Shape Shape::Polygon(std::vector<Vec2> points) {
    // Taken before the points are moved into the function below.
    Rect bounds = PointsBounds(points);
    return {bounds, [pts = std::move(points)](Vec2 p) {
                const std::size_t n = pts.size();
                // Fewer than three points enclose nothing, so every sample counts as far outside.
                if (n < 3) return Huge;
                // Squared distances are compared throughout, leaving a single square root for the
                // end.
                float d = (p - pts[0]).Dot(p - pts[0]);
                float s = 1.0f;
                for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    Vec2 e = pts[j] - pts[i];
                    Vec2 w = p - pts[i];
                    float t = std::clamp(w.Dot(e) / std::max(e.Dot(e), 1e-12f), 0.0f, 1.0f);
                    Vec2 b = w - e * t;
                    d = std::min(d, b.Dot(b));
                    bool c1 = p.y >= pts[i].y;
                    bool c2 = p.y < pts[j].y;
                    bool c3 = e.x * w.y > e.y * w.x;
                    // Flips the sign for each edge that a horizontal ray from p crosses, so an odd
                    // count means inside, whichever way round the points run. Using >= at one end
                    // and < at the other keeps a shared corner from counting twice.
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            }};
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float radiusA, float radiusB) {
    float r = std::max(radiusA, radiusB);
    Rect bounds =
        Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.Expanded(r);
    return {bounds, [=](Vec2 p) {
                float t = 0.0f;
                float d = SegmentDistance(p, a, b, t);
                return d - (radiusA + (radiusB - radiusA) * t);
            }};
}

// Samples the quadratic curve and joins the samples with tapered capsules. More segments look
// smoother, but each one adds a distance test for every sampled point.
Shape Shape::Curve(Vec2 a, Vec2 control, Vec2 b, float radiusA, float radiusB, int segments) {
    // Prevents a division by zero below.
    segments = std::max(segments, 1);
    std::vector<Vec2> pts;
    std::vector<float> radii;
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        float u = 1.0f - t;
        pts.push_back(a * (u * u) + control * (2.0f * u * t) + b * (t * t));
        radii.push_back(radiusA + (radiusB - radiusA) * t);
    }
    Rect bounds = PointsBounds(pts).Expanded(std::max(radiusA, radiusB));
    return {bounds, [pts = std::move(pts), radii = std::move(radii)](Vec2 p) {
                float best = Huge;
                for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
                    float t = 0.0f;
                    float d = SegmentDistance(p, pts[i], pts[i + 1], t);
                    best = std::min(best, d - (radii[i] + (radii[i + 1] - radii[i]) * t));
                }
                return best;
            }};
}

Shape Shape::Star(Vec2 center, int points, float outer, float inner, float rotation) {
    std::vector<Vec2> pts;
    // Two tips already give four corners, enough for Polygon to enclose an area. Even corners lie
    // on outer and odd ones on inner, so five tips use steps of 36 degrees.
    points = std::max(points, 2);
    for (int i = 0; i < points * 2; ++i) {
        float angle = rotation - std::numbers::pi_v<float> / 2.0f +
                      static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(points);
        pts.push_back(center + Vec2::FromAngle(angle, (i % 2 == 0) ? outer : inner));
    }
    return Polygon(std::move(pts));
}

Shape Shape::RegularPolygon(Vec2 center, int sides, float radius, float rotation) {
    std::vector<Vec2> pts;
    sides = std::max(sides, 3);
    for (int i = 0; i < sides; ++i) {
        float angle = rotation - std::numbers::pi_v<float> / 2.0f +
                      static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(sides);
        pts.push_back(center + Vec2::FromAngle(angle, radius));
    }
    return Polygon(std::move(pts));
}

Shape Shape::HalfPlane(Vec2 point, Vec2 outwardNormal) {
    // With a unit normal the dot product is a true distance, so the caller may pass any length
    // except zero.
    Vec2 n = outwardNormal.Normalized();
    return {Rect{-Huge, -Huge, Huge, Huge}, [=](Vec2 p) { return (p - point).Dot(n); }};
}

Shape Shape::Ring(Vec2 center, float radius, float thickness) {
    return Circle(center, radius).Outline(thickness);
}

Shape Shape::Union(const Shape& other) const {
    auto a = _distance;
    auto b = other._distance;
    return {_bounds.United(other._bounds), [a, b](Vec2 p) { return std::min((*a)(p), (*b)(p)); }};
}

// Blends where the two distances differ by less than k, which must be above zero. Where they are
// equal the result drops by k / 4: with k = 8 two edges meeting at 0 give -2, hence the wider box.
Shape Shape::SmoothUnion(const Shape& other, float k) const {
    auto a = _distance;
    auto b = other._distance;
    return {_bounds.United(other._bounds).Expanded(k * 0.25f), [a, b, k](Vec2 p) {
                float da = (*a)(p);
                float db = (*b)(p);
                float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
                return db + (da - db) * h - k * h * (1.0f - h);
            }};
}

Shape Shape::Intersect(const Shape& other) const {
    auto a = _distance;
    auto b = other._distance;
    return {_bounds.Intersected(other._bounds), [a, b](Vec2 p) { return std::max((*a)(p), (*b)(p)); }};
}

// Cutting never enlarges the region, so the box stays.
Shape Shape::Subtract(const Shape& other) const {
    auto a = _distance;
    auto b = other._distance;
    return {_bounds, [a, b](Vec2 p) { return std::max((*a)(p), -(*b)(p)); }};
}

// Shrinking keeps the old box, which is then larger than needed but still holds the region.
Shape Shape::Offset(float by) const {
    auto a = _distance;
    return {_bounds.Expanded(std::max(by, 0.0f)), [a, by](Vec2 p) { return (*a)(p)-by; }};
}

Shape Shape::Outline(float width) const {
    auto a = _distance;
    float half = width * 0.5f;
    return {_bounds.Expanded(half), [a, half](Vec2 p) { return std::abs((*a)(p)) - half; }};
}

Shape Shape::Translated(Vec2 by) const {
    auto a = _distance;
    return {TransformedBounds(_bounds, [by](Vec2 p) { return p + by; }),
            [a, by](Vec2 p) { return (*a)(p - by); }};
}

Shape Shape::Rotated(float radians, Vec2 pivot) const {
    auto a = _distance;
    Rect bounds = TransformedBounds(_bounds, [=](Vec2 p) { return pivot + (p - pivot).Rotated(radians); });
    return {bounds, [a, radians, pivot](Vec2 p) { return (*a)(pivot + (p - pivot).Rotated(-radians)); }};
}

Shape Shape::Scaled(float factor, Vec2 pivot) const {
    auto a = _distance;
    Rect bounds = TransformedBounds(_bounds, [=](Vec2 p) { return pivot + (p - pivot) * factor; });
    // The inner distance is in unscaled units, so it is multiplied back. With factor 2, a circle
    // of radius 5 around the pivot and a point 14 away give (7 - 5) * 2 = 4, the distance to
    // radius 10.
    return {bounds, [a, factor, pivot](Vec2 p) { return (*a)(pivot + (p - pivot) / factor) * factor; }};
}

Shape Shape::ScaledXY(Vec2 factor, Vec2 pivot) const {
    auto a = _distance;
    Rect bounds = TransformedBounds(_bounds, [=](Vec2 p) {
        return Vec2{pivot.x + (p.x - pivot.x) * factor.x, pivot.y + (p.y - pivot.y) * factor.y};
    });
    // Uneven scaling has no single factor for distances; the smaller one avoids overstating them
    // when both are positive.
    float k = std::min(factor.x, factor.y);
    return {bounds, [a, factor, pivot, k](Vec2 p) {
                Vec2 q{pivot.x + (p.x - pivot.x) / factor.x, pivot.y + (p.y - pivot.y) / factor.y};
                return (*a)(q)*k;
            }};
}

// A reflection undoes itself, so the same formula maps both the box and the sample.
Shape Shape::MirroredX(float axisX) const {
    auto a = _distance;
    Rect bounds = TransformedBounds(_bounds, [=](Vec2 p) { return Vec2{2.0f * axisX - p.x, p.y}; });
    return {bounds, [a, axisX](Vec2 p) { return (*a)(Vec2{2.0f * axisX - p.x, p.y}); }};
}

} // namespace GenSprites
