/*
 * Derives one uniform scale and a centred rectangle at construction, then converts points both
 * ways with them, flipping y each time. An output or reference without area leaves scale and size
 * at zero, which IsEmpty reports.
 */
#include "render/Letterbox.hpp"
#include <algorithm>
#include <cmath>

namespace Engine {

Letterbox::Letterbox(int outputWidth, int outputHeight, Vec2 reference) : _reference(reference) {
    if (outputWidth <= 0 || outputHeight <= 0 || reference.x <= 0.0f || reference.y <= 0.0f) return;
    // The tighter axis decides: 1080x2400 output for a 1080x2280 frame gives scale 1 and _y = 60.
    _scale = std::min(outputWidth / reference.x, outputHeight / reference.y);
    _width = std::min(outputWidth, static_cast<int>(std::lround(reference.x * _scale)));
    _height = std::min(outputHeight, static_cast<int>(std::lround(reference.y * _scale)));
    _x = (outputWidth - _width) / 2;
    _y = (outputHeight - _height) / 2;
}

Vec2 Letterbox::ToReference(Vec2 output) const {
    // The scale is zero here and would be divided by.
    if (IsEmpty()) return {};
    return {(output.x - _x) / _scale, _reference.y - (output.y - _y) / _scale};
}

Vec2 Letterbox::ToOutput(Vec2 reference) const {
    return {_x + reference.x * _scale, _y + (_reference.y - reference.y) * _scale};
}

bool Letterbox::Contains(Vec2 output) const {
    return output.x >= _x && output.x < _x + _width && output.y >= _y && output.y < _y + _height;
}

} // namespace Engine
