#include "ui/ShineEffect.hpp"
#include "render/DrawContext.hpp"
#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

void ShineEffect::SetTransitionRate(float rate) {
    _rate = std::isfinite(rate) ? std::clamp(rate, 0.0f, 1.0f) : 0.0f;
}

float ShineEffect::BandCentre() const {
    // From a band just off the left edge to one just off the right edge.
    const float half = _width * 0.5f;
    return -half + _rate * (1.0f + 2.0f * half);
}

void ShineEffect::Draw(DrawContext& context, const DrawArgs& args) {
    const Rect& r = args.rect;
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
    Color peak = GetColor();
    peak.a *= args.alpha;
    if (peak.a <= 0.0f) return;
    const float half = _width * 0.5f;
    const float centre = BandCentre();
    // Alpha falls off linearly from the centre; the band is cut to the rect.
    const auto alphaAt = [&](float u) { return std::max(0.0f, 1.0f - std::fabs(u - centre) / half); };
    const std::array<float, 3> stops{std::clamp(centre - half, 0.0f, 1.0f), std::clamp(centre, 0.0f, 1.0f),
                                     std::clamp(centre + half, 0.0f, 1.0f)};
    std::array<Vertex, 6> vertices{};
    for (std::size_t i = 0; i < stops.size(); ++i) {
        Color c = peak;
        c.a = peak.a * alphaAt(stops[i]);
        const float x = r.x + stops[i] * r.width;
        vertices[i * 2] = Vertex{{x, r.y}, c, {}};
        vertices[i * 2 + 1] = Vertex{{x, r.y + r.height}, c, {}};
    }
    static constexpr std::array<int, 12> kIndices{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5};
    context.DrawTriangles(nullptr, vertices, kIndices);
}

} // namespace Engine
