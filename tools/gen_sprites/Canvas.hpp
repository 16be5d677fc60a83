#pragma once

#include "Blend.hpp"
#include "Color.hpp"
#include "Paint.hpp"
#include "Shape.hpp"

#include <cstdint>
#include <vector>

namespace GenSprites {

// An RGBA picture in premultiplied floats with a design-space view: shapes and paints are given in design
// units and mapped to pixels by scale and offset, so one painter serves several sprite sizes.
class Canvas {
public:
    struct Pixel {
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        float a = 0.0f;
    };

    Canvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Design point p lands on pixel rotate(p * scale) + offset.
    void SetView(float scale, Vec2 offset = {}, float rotation = 0.0f);
    // The view that puts designPoint on pixelPoint, scaled and turned about it.
    void SetViewAbout(Vec2 designPoint, Vec2 pixelPoint, float scale, float rotation = 0.0f);
    float ViewScale() const { return _scale; }
    // The size of the canvas in design units under the current view.
    Vec2 DesignSize() const;

    void Fill(const Shape& shape, const Paint& paint, Blend blend = Blend::Over, float opacity = 1.0f);
    void Stroke(const Shape& shape, float width, const Paint& paint, Blend blend = Blend::Over);
    // Fill with an edge that fades over the given design width (soft shadows, blurred light shapes).
    void Soft(const Shape& shape, float softness, const Paint& paint, Blend blend = Blend::Over);
    // Light that falls off smoothly over radius outside the shape and is full inside it.
    void Glow(const Shape& shape, float radius, Color color, Blend blend = Blend::Over);
    // Paints the whole canvas.
    void FillAll(const Paint& paint, Blend blend = Blend::Over);

    // Composites another canvas of any size with its top-left corner at a pixel position.
    void Draw(const Canvas& layer, int x, int y, float opacity = 1.0f, Blend blend = Blend::Over);
    // Puts a solid outline of the given pixel radius behind everything painted so far.
    void AddOutline(float radiusPx, Color color);
    // A drop shadow of the whole picture behind it: the silhouette offset, blurred and tinted.
    void AddDropShadow(int dx, int dy, float blurPx, Color color);
    // Three box passes approximate a Gaussian of the given pixel radius.
    void Blur(float radiusPx);
    // Darkens and lightens the painted pixels by noise, leaving alpha alone (stone, cloth, metal grain).
    void Grain(float cellSizeDesign, float amount, unsigned seed);
    // Recolours everything to one colour, keeping alpha and a share of the old light and shade (silhouettes).
    void Tint(Color color, float detail);
    // Multiplies alpha everywhere (fading a whole layer).
    void MultiplyAlpha(float factor);

    const Pixel& At(int x, int y) const { return _pixels[static_cast<std::size_t>(y) * _width + x]; }
    Pixel& At(int x, int y) { return _pixels[static_cast<std::size_t>(y) * _width + x]; }
    // Straight-alpha 8-bit RGBA rows; dithering hides banding in large gradients.
    std::vector<std::uint8_t> ToRgba8(bool dither) const;

private:
    template <typename CoverageFn>
    void Rasterize(const Rect& designBounds, float padPx, const Paint& paint, Blend blend,
                   CoverageFn coverage);
    void Put(Pixel& dst, Color c, float coverage, Blend blend);
    Vec2 ToDesign(int x, int y) const;

    int _width;
    int _height;
    Vec2 ToPixel(Vec2 design) const;

    float _scale = 1.0f;
    float _rotation = 0.0f;
    Vec2 _offset;
    std::vector<Pixel> _pixels;
};

} // namespace GenSprites
