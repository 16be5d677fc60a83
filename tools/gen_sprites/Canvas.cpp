/*
 * Rasterizes shapes given by signed distance into premultiplied float pixels, and applies effects
 * to the whole picture. Fill, Soft and Glow differ only in the coverage function they pass to
 * Rasterize, which finds the touched pixels, maps each back to design space and blends it through
 * Put and Composite. SetView affects later drawing, not pixels already painted. Draw, Blur and the
 * outline and shadow effects work in pixels and ignore the view. ToRgba8 converts to straight
 * alpha at the end.
 */
#include "Canvas.hpp"

#include "Noise.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace GenSprites {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The edges must differ, since their distance is a divisor; Soft ensures this with a minimum
// width.
float SmoothStep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// One box pass along rows or columns of premultiplied pixels, transparent outside the picture.
void BoxPass(std::vector<Canvas::Pixel>& px, int w, int h, int radius, bool horizontal) {
    const int len = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    // Each row or column is copied first, because the pass overwrites pixels that later windows
    // still need.
    std::vector<Canvas::Pixel> line(static_cast<std::size_t>(len));
    // The divisor stays the full window even at the border, where missing pixels count as
    // transparent. With radius 1 the first pixel becomes (p0 + p1) / 3, so paint touching the
    // border fades there.
    const float inv = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto index = [&](int i) {
            return horizontal ? static_cast<std::size_t>(l) * w + i : static_cast<std::size_t>(i) * w + l;
        };
        for (int i = 0; i < len; ++i) line[static_cast<std::size_t>(i)] = px[index(i)];
        Canvas::Pixel sum;
        for (int i = -radius; i <= radius; ++i) {
            if (i >= 0 && i < len) {
                const auto& p = line[static_cast<std::size_t>(i)];
                sum.r += p.r;
                sum.g += p.g;
                sum.b += p.b;
                sum.a += p.a;
            }
        }
        // The window slides by one step: the pixel leaving on the left is subtracted and the one
        // entering on the right added. The cost per pixel therefore does not grow with the radius.
        for (int i = 0; i < len; ++i) {
            px[index(i)] = {sum.r * inv, sum.g * inv, sum.b * inv, sum.a * inv};
            int out = i - radius;
            int in = i + radius + 1;
            if (out >= 0) {
                const auto& p = line[static_cast<std::size_t>(out)];
                sum.r -= p.r;
                sum.g -= p.g;
                sum.b -= p.b;
                sum.a -= p.a;
            }
            if (in < len) {
                const auto& p = line[static_cast<std::size_t>(in)];
                sum.r += p.r;
                sum.g += p.g;
                sum.b += p.b;
                sum.a += p.a;
            }
        }
    }
}

// Both pixels are premultiplied, so opacity has to scale all four source channels. Half-covering
// white over opaque red gives (0.5 + 1 * 0.5, 0.5, 0.5, 1).
void Composite(Canvas::Pixel& dst, const Canvas::Pixel& src, float opacity, Blend blend) {
    float sa = src.a * opacity;
    float sr = src.r * opacity;
    float sg = src.g * opacity;
    float sb = src.b * opacity;
    switch (blend) {
    case Blend::Over:
        dst = {sr + dst.r * (1.0f - sa), sg + dst.g * (1.0f - sa), sb + dst.b * (1.0f - sa),
               sa + dst.a * (1.0f - sa)};
        break;
    case Blend::Atop:
        // Source colour is scaled by the alpha already there, so a transparent pixel takes nothing
        // and the silhouette stays as it was.
        dst = {sr * dst.a + dst.r * (1.0f - sa), sg * dst.a + dst.g * (1.0f - sa),
               sb * dst.a + dst.b * (1.0f - sa), dst.a};
        break;
    // Colour is summed without a ceiling and may exceed alpha; the surplus is clamped in ToRgba8.
    case Blend::Add: dst = {dst.r + sr, dst.g + sg, dst.b + sb, dst.a + sa * (1.0f - dst.a)}; break;
    case Blend::Erase:
        dst = {dst.r * (1.0f - sa), dst.g * (1.0f - sa), dst.b * (1.0f - sa), dst.a * (1.0f - sa)};
        break;
    }
}

} // namespace

Canvas::Canvas(int width, int height) : _width(width), _height(height) {
    // Checked before allocating: at 16 bytes a pixel, the largest size already takes 1 GiB. New
    // pixels start fully transparent.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        throw std::invalid_argument("canvas size out of range");
    _pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

void Canvas::SetView(float scale, Vec2 offset, float rotation) {
    // A zero, negative or NaN scale falls back to 1, because ToDesign and DesignSize divide by it.
    _scale = scale > 1e-6f ? scale : 1.0f;
    _offset = offset;
    _rotation = rotation;
}

// With the offset at zero, ToPixel yields the scaled and turned point, and the difference is the
// offset needed. Design point (10, 10) at scale 2 lands on (20, 20); to reach pixel (64, 64) the
// offset becomes (44, 44).
void Canvas::SetViewAbout(Vec2 designPoint, Vec2 pixelPoint, float scale, float rotation) {
    SetView(scale, {}, rotation);
    _offset = pixelPoint - ToPixel(designPoint);
}

Vec2 Canvas::ToPixel(Vec2 design) const { return (design * _scale).Rotated(_rotation) + _offset; }

Vec2 Canvas::DesignSize() const {
    return {static_cast<float>(_width) / _scale, static_cast<float>(_height) / _scale};
}

Vec2 Canvas::ToDesign(int x, int y) const {
    Vec2 p{static_cast<float>(x) + 0.5f - _offset.x, static_cast<float>(y) + 0.5f - _offset.y};
    if (_rotation != 0.0f) p = p.Rotated(-_rotation);
    return p / _scale;
}

// Colours arrive with straight alpha and are premultiplied here, the form Composite expects.
void Canvas::Put(Pixel& dst, Color c, float coverage, Blend blend) {
    float sa = Clamp01(c.a * coverage);
    Composite(dst, {c.r * sa, c.g * sa, c.b * sa, sa}, 1.0f, blend);
}

// The padding is in pixels and must cover how far the coverage function reaches beyond the shape's
// bounds, or soft edges are cut off in a straight line.
template <typename CoverageFn>
void Canvas::Rasterize(const Rect& designBounds, float padPx, const Paint& paint, Blend blend,
                       CoverageFn coverage) {
    // Clamp first: half-planes have huge bounds that must not overflow once turned.
    Rect clamped = designBounds.Intersected(Rect{-1.0e5f, -1.0e5f, 1.0e5f, 1.0e5f});
    if (clamped.Empty()) return;
    // Starts inside out so that the first corner sets it. All four corners are needed, because
    // under rotation any of them can be the outermost.
    Rect px{1.0e9f, 1.0e9f, -1.0e9f, -1.0e9f};
    for (Vec2 corner : {Vec2{clamped.x0, clamped.y0}, Vec2{clamped.x1, clamped.y0},
                        Vec2{clamped.x0, clamped.y1}, Vec2{clamped.x1, clamped.y1}})
        px = px.Including(ToPixel(corner));
    float fx0 = px.x0 - padPx;
    float fy0 = px.y0 - padPx;
    float fx1 = px.x1 + padPx;
    float fy1 = px.y1 + padPx;
    // Clamped as floats before the cast, since converting a float too large for an int is
    // undefined. A shape wholly off the canvas gives an empty range.
    int x0 = static_cast<int>(std::floor(std::clamp(fx0, 0.0f, static_cast<float>(_width))));
    int y0 = static_cast<int>(std::floor(std::clamp(fy0, 0.0f, static_cast<float>(_height))));
    int x1 = static_cast<int>(std::ceil(std::clamp(fx1, 0.0f, static_cast<float>(_width))));
    int y1 = static_cast<int>(std::ceil(std::clamp(fy1, 0.0f, static_cast<float>(_height))));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Coverage and paint are sampled at the same design point, so gradients move, scale
            // and turn with the shape.
            Vec2 q = ToDesign(x, y);
            float cov = coverage(q);
            if (cov <= 0.0f) continue;
            Put(_pixels[static_cast<std::size_t>(y) * _width + x], paint.At(q), cov, blend);
        }
    }
}

// Distance is negative inside and is scaled to pixels, giving an edge ramp one pixel wide. At
// scale 2, a sample 0.1 units outside is 0.2 pixels away and gets coverage 0.3.
void Canvas::Fill(const Shape& shape, const Paint& paint, Blend blend, float opacity) {
    const float s = _scale;
    Rasterize(shape.Bounds(), 1.5f, paint, blend,
              [&](Vec2 q) { return Clamp01(0.5f - shape.Distance(q) * s) * opacity; });
}

void Canvas::Stroke(const Shape& shape, float width, const Paint& paint, Blend blend) {
    Fill(shape.Outline(width), paint, blend);
}

void Canvas::Soft(const Shape& shape, float softness, const Paint& paint, Blend blend) {
    // The fade is centred on the edge: softness 10 runs from 5 units inside to 5 outside, with
    // half coverage on the edge. The minimum keeps the ramp at least one pixel wide.
    float half = std::max(softness * 0.5f, 0.5f / _scale);
    Rasterize(shape.Bounds(), half * _scale + 1.0f, paint, blend,
              [&](Vec2 q) { return 1.0f - SmoothStep(-half, half, shape.Distance(q)); });
}

void Canvas::Glow(const Shape& shape, float radius, Color color, Blend blend) {
    float r = std::max(radius, 1e-3f);
    Rasterize(shape.Bounds(), r * _scale + 1.0f, Paint(color), blend, [&](Vec2 q) {
        // Inside the shape the distance is cut to zero, so coverage is full; outside it falls as a
        // square, to 0.25 at half the radius.
        float t = Clamp01(1.0f - std::max(shape.Distance(q), 0.0f) / r);
        return t * t;
    });
}

void Canvas::FillAll(const Paint& paint, Blend blend) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            Put(_pixels[static_cast<std::size_t>(y) * _width + x], paint.At(ToDesign(x, y)), 1.0f, blend);
}

void Canvas::Draw(const Canvas& layer, int x, int y, float opacity, Blend blend) {
    // Limits the loop to the part of the layer that lands on this canvas. At x = -30 the first 30
    // columns are skipped, and a layer fully outside draws nothing.
    int sx0 = std::max(0, -x);
    int sy0 = std::max(0, -y);
    int sx1 = std::min(layer._width, _width - x);
    int sy1 = std::min(layer._height, _height - y);
    for (int sy = sy0; sy < sy1; ++sy)
        for (int sx = sx0; sx < sx1; ++sx)
            Composite(_pixels[static_cast<std::size_t>(sy + y) * _width + (sx + x)], layer.At(sx, sy),
                      opacity, blend);
}

void Canvas::AddOutline(float radiusPx, Color color) {
    struct Tap {
        int dx;
        int dy;
        float weight;
    };
    std::vector<Tap> taps;
    int reach = static_cast<int>(std::ceil(radiusPx + 1.0f));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            // Weight is 1 up to the radius and falls to 0 over one more pixel, which smooths the
            // rim: for radius 2, a tap at distance 2.24 weighs 0.76. Work per pixel grows with the
            // square of the radius.
            float w = Clamp01(radiusPx + 1.0f - std::sqrt(static_cast<float>(dx * dx + dy * dy)));
            if (w > 0.0f) taps.push_back({dx, dy, w});
        }
    }
    // Kept apart from the pixels, so the spread is measured on the original alpha only and the
    // outline does not grow from itself.
    std::vector<float> dilated(_pixels.size(), 0.0f);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            float best = 0.0f;
            for (const Tap& t : taps) {
                int sx = x + t.dx;
                int sy = y + t.dy;
                if (sx < 0 || sy < 0 || sx >= _width || sy >= _height) continue;
                best = std::max(best, At(sx, sy).a * t.weight);
                if (best >= 1.0f) break;
            }
            dilated[static_cast<std::size_t>(y) * _width + x] = best;
        }
    }
    for (std::size_t i = 0; i < _pixels.size(); ++i) {
        float ua = dilated[i] * color.a;
        Pixel under{color.r * ua, color.g * ua, color.b * ua, ua};
        // The existing picture goes over the outline colour, so translucent areas let the outline
        // show through.
        Composite(under, _pixels[i], 1.0f, Blend::Over);
        _pixels[i] = under;
    }
}

// The shadow is built on a second canvas, the picture is drawn over it, and only the pixels are
// swapped back, which leaves this canvas's view unchanged. Shadow falling outside the canvas is
// lost, so the picture needs margin on that side.
void Canvas::AddDropShadow(int dx, int dy, float blurPx, Color color) {
    Canvas shadow(_width, _height);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            int sx = x - dx;
            int sy = y - dy;
            if (sx < 0 || sy < 0 || sx >= _width || sy >= _height) continue;
            float a = At(sx, sy).a * color.a;
            shadow._pixels[static_cast<std::size_t>(y) * _width + x] = {color.r * a, color.g * a, color.b * a,
                                                                        a};
        }
    }
    shadow.Blur(blurPx);
    shadow.Draw(*this, 0, 0);
    _pixels.swap(shadow._pixels);
}

void Canvas::Blur(float radiusPx) {
    // Converts the radius to a box half-width: 5 gives 2.9, rounded to 3, a window of 7 pixels.
    // Radii below about 0.86 round to 0 and leave the picture untouched.
    int box = static_cast<int>(std::lround(radiusPx * 0.58f));
    if (box < 1) return;
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(_pixels, _width, _height, box, true);
        BoxPass(_pixels, _width, _height, box, false);
    }
}

void Canvas::Grain(float cellSizeDesign, float amount, unsigned seed) {
    float inv = 1.0f / std::max(cellSizeDesign, 1e-3f);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            Pixel& p = _pixels[static_cast<std::size_t>(y) * _width + x];
            if (p.a <= 0.0f) continue;
            Vec2 q = ToDesign(x, y);
            // Noise is sampled in design space, so the pattern scales with the view. A value of
            // 0.5 changes nothing; 0.75 with amount 0.2 brightens by a factor of 1.1.
            float k = 1.0f + (Noise::Fbm(q.x * inv, q.y * inv, 3, seed) * 2.0f - 1.0f) * amount;
            // Colour may not exceed alpha in premultiplied form, so brightening stops there.
            p.r = std::min(p.r * k, p.a);
            p.g = std::min(p.g * k, p.a);
            p.b = std::min(p.b * k, p.a);
        }
    }
}

void Canvas::Tint(Color color, float detail) {
    for (Pixel& p : _pixels) {
        if (p.a <= 0.0f) continue;
        float lum = (0.299f * p.r + 0.587f * p.g + 0.114f * p.b) / p.a;
        // Detail 0 gives the flat colour and 1 the full old shading. Luminance 0.5 maps to 0.8, so
        // with detail 0.5 the factor is 0.5 + 0.4 = 0.9.
        float k = (1.0f - detail) + detail * std::clamp(lum * 1.6f, 0.0f, 1.4f);
        float a = p.a * color.a;
        p = {std::min(color.r * k, 1.0f) * a, std::min(color.g * k, 1.0f) * a,
             std::min(color.b * k, 1.0f) * a, a};
    }
}

// Colour is scaled along with alpha, because scaling alpha alone would brighten the straight
// colour.
void Canvas::MultiplyAlpha(float factor) {
    for (Pixel& p : _pixels) {
        p.r *= factor;
        p.g *= factor;
        p.b *= factor;
        p.a *= factor;
    }
}

std::vector<std::uint8_t> Canvas::ToRgba8(bool dither) const {
    std::vector<std::uint8_t> out(_pixels.size() * 4);
    auto quantize = [](float v, float noise) {
        return static_cast<std::uint8_t>(std::clamp(std::floor(v * 255.0f + 0.5f + noise), 0.0f, 255.0f));
    };
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const Pixel& p = At(x, y);
            std::size_t o = (static_cast<std::size_t>(y) * _width + x) * 4;
            float a = Clamp01(p.a);
            // Alpha that would round to nothing is written as zero, which also avoids dividing by
            // zero or a tiny value below.
            if (a <= 0.5f / 255.0f) {
                out[o] = out[o + 1] = out[o + 2] = out[o + 3] = 0;
                continue;
            }
            // One noise value serves all three colour channels, so dithering shifts brightness
            // rather than hue. It depends only on position and a fixed seed, so the same picture
            // gives the same bytes.
            float n = dither ? Noise::Random(x, y, 0xD17Eu) - 0.5f : 0.0f;
            out[o] = quantize(Clamp01(p.r / a), n);
            out[o + 1] = quantize(Clamp01(p.g / a), n);
            out[o + 2] = quantize(Clamp01(p.b / a), n);
            out[o + 3] = quantize(a, dither ? n * 0.5f : 0.0f);
        }
    }
    return out;
}

} // namespace GenSprites
