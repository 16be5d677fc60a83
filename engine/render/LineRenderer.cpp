/*
 * Turns a polyline into a triangle strip: points are brought into world space, measured along
 * their length, widened into a pair of vertices by the join normal and projected by the camera,
 * then sent in one DrawTriangles call. Width and colour follow the fraction of length covered, so
 * they blend by distance and not by point index.
 */
#include "render/LineRenderer.hpp"
#include "render/Camera2D.hpp"
#include "render/DrawContext.hpp"
#include "scene/Node.hpp"
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kMaxMiter = 2.0f;

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

// The offset direction at point i: the average of the neighbouring segments' normals,
// lengthened so the strip keeps its width through the bend (capped for sharp corners).
Vec2 JoinNormal(const std::vector<Vec2>& p, std::size_t i, bool loop) {
    const std::size_t n = p.size();
    const bool hasPrev = i > 0 || loop;
    const bool hasNext = i + 1 < n || loop;
    // Adding n before subtracting keeps the unsigned index from wrapping at i = 0; the modulo
    // joins the ends of a loop.
    const Vec2 in = hasPrev ? (p[i] - p[(i + n - 1) % n]).Normalized() : Vec2{};
    const Vec2 out = hasNext ? (p[(i + 1) % n] - p[i]).Normalized() : Vec2{};
    const Vec2 tangent = (in + out).Normalized();
    // Where the line doubles straight back, in and out cancel and leave no average direction, so
    // one segment's normal stands in.
    if (tangent.SqrLength() == 0.0f) return Perp(out.SqrLength() > 0 ? out : in);
    const Vec2 normal = Perp(tangent);
    const Vec2 segmentNormal = Perp(out.SqrLength() > 0 ? out : in);
    const float dot = normal.x * segmentNormal.x + normal.y * segmentNormal.y;
    // dot is the cosine of half the bend, so a right-angle bend lengthens by 1 / 0.707 = 1.41, and
    // bends beyond 120 degrees meet the cap of 2.
    return normal * std::min(kMaxMiter, dot > 1e-3f ? 1.0f / dot : kMaxMiter);
}

} // namespace

void LineRenderer::Draw(DrawContext& context, const Camera2D& camera) {
    if (_points.size() < 2) return;
    std::vector<Vec2> world;
    world.reserve(_points.size() + 1);
    for (const Vec2& p : _points) world.push_back(_useWorldSpace ? p : GetNode().TransformPoint(p));
    std::vector<float> along(world.size(), 0.0f);
    for (std::size_t i = 1; i < world.size(); ++i)
        along[i] = along[i - 1] + Vec2::Distance(world[i - 1], world[i]);
    // The closing segment counts too: on a unit square loop the last point has t = 3 / 4, leaving
    // the final quarter for the closing side.
    const float total = along.back() + (_loop ? Vec2::Distance(world.back(), world.front()) : 0.0f);

    std::vector<Vertex> vertices;
    for (std::size_t i = 0; i < world.size(); ++i) {
        const float t = total > 0.0f ? along[i] / total : 0.0f;
        const Vec2 offset = JoinNormal(world, i, _loop) * ((_width + (_endWidth - _width) * t) * 0.5f);
        const Color color = Lerp(_color, _endColor, t);
        vertices.push_back({camera.WorldToScreen(world[i] + offset), color, {}});
        vertices.push_back({camera.WorldToScreen(world[i] - offset), color, {}});
    }
    if (_loop) {
        // Close the strip on copies of the first pair, coloured as the line's end.
        vertices.push_back({vertices[0].position, _endColor, {}});
        vertices.push_back({vertices[1].position, _endColor, {}});
    }
    std::vector<int> indices;
    // Each quad joins one vertex pair to the next, so 3 points without a loop give 6 vertices, 2
    // quads and 12 indices.
    for (int k = 0; k + 3 < static_cast<int>(vertices.size()); k += 2)
        indices.insert(indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
    context.DrawTriangles(nullptr, vertices, indices);
}

} // namespace Engine
