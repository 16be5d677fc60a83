#pragma once

namespace Engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    InBack,
    OutBounce,
    InOutSine
};

// Maps linear progress t in [0, 1] through the ease curve.
float Evaluate(Ease ease, float t);

} // namespace Engine
