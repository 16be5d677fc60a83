/*
 * Samples a function on a regular grid at construction and later answers queries by blending the
 * four surrounding samples. The function is called only in the constructor, so Sample costs the
 * same however slow the function was.
 */
#include "NoiseGrid.hpp"

#include <algorithm>
#include <cmath>

namespace GenSprites {

// The lower bound on the cell prevents division by zero and limits the grid's size.
NoiseGrid::NoiseGrid(float width, float height, float cell, const std::function<float(float, float)>& fn)
    : _cell(std::max(cell, 0.5f)) {
    // One sample beyond each edge so every point inside has four neighbours.
    _columns = static_cast<int>(std::ceil(std::max(width, 1.0f) / _cell)) + 2;
    // A height of 100 with cells of 8 gives 13 + 2 = 15 rows, the last at 112.
    _rows = static_cast<int>(std::ceil(std::max(height, 1.0f) / _cell)) + 2;
    _values.resize(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows));
    for (int r = 0; r < _rows; ++r)
        for (int c = 0; c < _columns; ++c)
            _values[static_cast<std::size_t>(r) * _columns + c] =
                fn(static_cast<float>(c) * _cell, static_cast<float>(r) * _cell);
}

float NoiseGrid::Sample(float x, float y) const {
    // Outside points take the edge values. With 15 columns the limit is 13.999, so c is at most 13
    // and the neighbour at 14 exists.
    float fx = std::clamp(x / _cell, 0.0f, static_cast<float>(_columns - 1) - 0.001f);
    float fy = std::clamp(y / _cell, 0.0f, static_cast<float>(_rows - 1) - 0.001f);
    int c = static_cast<int>(fx);
    int r = static_cast<int>(fy);
    float tx = fx - static_cast<float>(c);
    float ty = fy - static_cast<float>(r);
    const float* row0 = &_values[static_cast<std::size_t>(r) * _columns + c];
    const float* row1 = row0 + _columns;
    float top = row0[0] + (row0[1] - row0[0]) * tx;
    float bottom = row1[0] + (row1[1] - row1[0]) * tx;
    return top + (bottom - top) * ty;
}

} // namespace GenSprites
