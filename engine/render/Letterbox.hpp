#pragma once
#include "core/Vec2.hpp"
#include "render/ReferenceFrame.hpp"

namespace Engine {

// Fits the reference frame into an output of any shape: the largest centred rectangle with the
// frame's aspect, black bars on the remaining sides. Output pixels have their origin at the
// top-left with y down (as SDL has them); reference pixels have y up.
class Letterbox {
public:
    Letterbox(int outputWidth, int outputHeight, Vec2 reference = ReferenceFrame::Size());

    // The frame's rectangle in output pixels (top-left origin).
    int X() const { return _x; }
    int Y() const { return _y; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Output pixels per reference pixel (0 when the output has no area, e.g. minimised).
    float Scale() const { return _scale; }
    bool IsEmpty() const { return _width <= 0 || _height <= 0; }
    Vec2 Reference() const { return _reference; }

    Vec2 ToReference(Vec2 output) const;
    Vec2 ToOutput(Vec2 reference) const;
    // Whether an output pixel lies on the frame (not on a bar).
    bool Contains(Vec2 output) const;

private:
    Vec2 _reference;
    int _x = 0;
    int _y = 0;
    int _width = 0;
    int _height = 0;
    float _scale = 0.0f;
};

} // namespace Engine
