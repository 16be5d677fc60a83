#pragma once

#include "Canvas.hpp"
#include "SpriteMeta.hpp"

#include <functional>
#include <string>

namespace GenSprites {

// One sprite to make: its resource path (no extension), pixel size and the painter that draws it.
struct SpriteJob {
    std::string Path;
    int Width = 0;
    int Height = 0;
    std::function<void(Canvas&)> Painter;
    // Large smooth gradients band without it; small icons stay crisper without noise.
    bool Dither = false;
    SpriteMeta Meta;
};

} // namespace GenSprites
