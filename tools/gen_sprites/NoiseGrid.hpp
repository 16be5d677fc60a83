#pragma once

#include <functional>
#include <vector>

namespace GenSprites {

// A smooth function sampled once on a coarse grid and read back with bilinear interpolation. Large, soft noise
// (ground mottling, crack networks, the path's curve) costs one lookup per pixel instead of several octaves.
class NoiseGrid {
public:
    NoiseGrid(float width, float height, float cell, const std::function<float(float, float)>& fn);
    float Sample(float x, float y) const;

private:
    int _columns;
    int _rows;
    float _cell;
    std::vector<float> _values;
};

} // namespace GenSprites
