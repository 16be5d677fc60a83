/*
 * Draws a sprite or plain colour as one quad, nine slices, a cropped quad or a triangle fan. Draw
 * settles the colour and the final rect, then picks one of these paths; a partial fill takes
 * precedence over slicing, so a sliced sprite is stretched whole while it is partly filled.
 * Destination y grows upwards and source y downwards, so each path that picks part of the image
 * flips its rows.
 */
#include "ui/Image.hpp"
#include "render/DrawContext.hpp"
#include "render/Sprite.hpp"
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kReferencePixelsPerUnit = 100.0f;

DrawQuad Quad(const Rect& dest, Color color, std::optional<Rect> source = std::nullopt) {
    DrawQuad q;
    q.position = dest.Min();
    q.size = dest.Size();
    q.pivot = {0.0f, 0.0f};
    q.color = color;
    q.source = source;
    return q;
}

// Shrinks a pair of borders proportionally when they do not fit the span.
void FitBorders(float& a, float& b, float span) {
    // Borders of 30 and 10 in a span of 20 become 15 and 5. The sum is taken first because the
    // first scaling changes a.
    const float sum = a + b;
    if (sum > span && sum > 0.0f) {
        a *= span / sum;
        b *= span / sum;
    }
}

} // namespace

void Image::SetFillAmount(float amount) {
    // NaN and infinities become 0, since std::clamp would let NaN through.
    _fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::Draw(DrawContext& context, const DrawArgs& args) {
    Color color = GetColor();
    color.a *= args.alpha;
    if (color.a <= 0.0f) return;
    const Rect rect = _preserveAspect && _sprite ? AspectFitted(args.rect) : args.rect;
    // Written as negated comparisons so that a NaN size is rejected as well.
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return;
    if (_fillMethod != FillMethod::None && _fillAmount < 1.0f) {
        if (_fillAmount <= 0.0f) return;
        if (_fillMethod == FillMethod::Radial)
            DrawRadialFill(context, rect, color);
        else
            DrawLinearFill(context, rect, color);
        return;
    }
    if (_sprite && _sliced && _sprite->HasBorder())
        return DrawSliced(context, rect, color, args.unitScale * args.zoom);
    context.DrawSprite(_sprite.get(), Quad(rect, color));
}

Rect Image::AspectFitted(const Rect& rect) const {
    // Needs a sprite; Draw calls this only when there is one.
    const float aspect = static_cast<float>(_sprite->Width()) / static_cast<float>(_sprite->Height());
    float w = rect.width, h = rect.height;
    // A square sprite in a 200 by 100 rect has 2 > 1, so the width shrinks to 100 and the image
    // moves in by 50.
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
}

void Image::DrawSliced(DrawContext& context, const Rect& rect, Color color, float unitScale) {
    const Sprite& sprite = *_sprite;
    const Sprite::Border& b = sprite.GetBorder();
    // A 10-pixel border of a sprite at 50 pixels per unit, with unitScale 1.5, becomes 10 * 2 *
    // 1.5 = 30 reference pixels.
    const float toCanvas = kReferencePixelsPerUnit / sprite.PixelsPerUnit() * unitScale;
    float left = b.left * toCanvas, right = b.right * toCanvas, bottom = b.bottom * toCanvas,
          top = b.top * toCanvas;
    FitBorders(left, right, rect.width);
    FitBorders(bottom, top, rect.height);
    const float W = static_cast<float>(sprite.Width()), H = static_cast<float>(sprite.Height());
    // Four edges bound three strips per axis. The destination uses the scaled and fitted borders,
    // the source the sprite's own pixels.
    const std::array<float, 4> dx{rect.x, rect.x + left, rect.XMax() - right, rect.XMax()};
    const std::array<float, 4> sx{0.0f, b.left, W - b.right, W};
    // Destination rows go up from the bottom; source rows go down from the image top.
    const std::array<float, 4> dy{rect.y, rect.y + bottom, rect.YMax() - top, rect.YMax()};
    // Descends as dy climbs, so a source rect starts at sy[row + 1]. With H 64 and a bottom border
    // of 8, row 0 covers source rows 56 to 64.
    const std::array<float, 4> sy{H, H - b.bottom, b.top, 0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect dest{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            const Rect source{sx[col], sy[row + 1], sx[col + 1] - sx[col], sy[row] - sy[row + 1]};
            // Skips the strips of missing borders, and a middle squeezed to nothing by FitBorders.
            if (dest.width <= 0.0f || dest.height <= 0.0f || source.width <= 0.0f || source.height <= 0.0f)
                continue;
            context.DrawSprite(&sprite, Quad(dest, color, source));
        }
    }
}

void Image::DrawLinearFill(DrawContext& context, Rect rect, Color color) {
    // Without a sprite this size only keeps the arithmetic going, as the quad then gets no source.
    const float W = _sprite ? static_cast<float>(_sprite->Width()) : 1.0f;
    const float H = _sprite ? static_cast<float>(_sprite->Height()) : 1.0f;
    Rect source{0.0f, 0.0f, W, H};
    if (_fillMethod == FillMethod::Horizontal) {
        const float w = rect.width * _fillAmount;
        if (_fillReversed) rect.x = rect.XMax() - w;
        rect.width = w;
        // Crops the source by the same share as the rect, so the image is revealed rather than
        // squashed. At width 200 and amount 0.25, reversed, it shows source columns 150 to 200.
        source.width = W * _fillAmount;
        if (_fillReversed) source.x = W - source.width;
    } else {
        const float h = rect.height * _fillAmount;
        if (_fillReversed) rect.y = rect.YMax() - h;
        rect.height = h;
        source.height = H * _fillAmount;
        if (!_fillReversed) source.y = H - source.height; // from the bottom: the image's lower rows
    }
    context.DrawSprite(_sprite.get(),
                       Quad(rect, color, _sprite ? std::optional<Rect>(source) : std::nullopt));
}

void Image::DrawRadialFill(DrawContext& context, const Rect& rect, Color color) {
    const Vec2 c = rect.Center();
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    const float sweep = 2.0f * kPi * _fillAmount;
    const float sign = _fillReversed ? 1.0f : -1.0f; // clockwise turns the angle down
    // Sweep 0 points straight up; a quarter turn clockwise gives angle 0, to the right.
    auto angleAt = [&](float s) { return kPi * 0.5f + sign * s; };
    // Corners must be vertices, or the fan would cut across them.
    std::vector<float> steps{0.0f, sweep};
    const float corner = std::atan2(hh, hw);
    for (float a : {corner, kPi - corner, kPi + corner, 2.0f * kPi - corner}) {
        // Converts a corner's angle to its sweep from the top: in a square, the top right corner
        // lies at pi / 4 either way it is measured clockwise. Adding 4 pi keeps the operand
        // positive, since std::fmod keeps its sign.
        float s = std::fmod(sign * (a - kPi * 0.5f) + 4.0f * kPi, 2.0f * kPi);
        if (s > 0.0f && s < sweep) steps.push_back(s);
    }
    // The fan joins neighbours in the list, so the rim points must follow the sweep.
    std::sort(steps.begin(), steps.end());
    std::vector<Vertex> vertices{{c, color, {0.5f, 0.5f}}};
    for (float s : steps) {
        const float a = angleAt(s);
        const Vec2 d{std::cos(a), std::sin(a)};
        // Distance along the ray to the nearer side of the rect. A ray almost parallel to a side
        // gets a huge distance instead of a division by nearly zero.
        const float t = std::min(std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f,
                                 std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f);
        const Vec2 p = c + d * t;
        vertices.push_back({p, color, {(p.x - rect.x) / rect.width, 1.0f - (p.y - rect.y) / rect.height}});
    }
    std::vector<int> indices;
    // Vertex 0 is the centre. A quarter fill of a square has rim points at sweeps 0, pi / 4 and pi
    // / 2, which make two triangles.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    context.DrawTriangles(_sprite.get(), vertices, indices);
}

} // namespace Engine
