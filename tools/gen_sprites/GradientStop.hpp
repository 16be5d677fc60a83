#pragma once

#include "Color.hpp"

namespace GenSprites {

// One colour of a gradient at a position from 0 (start) to 1 (end).
struct GradientStop {
    float At = 0.0f;
    Color Value;
};

} // namespace GenSprites
