#pragma once
#include "core/Vec2.hpp"

namespace Engine {

// Anchors and pivot of a RectTransform, in the parent's 0..1 space with y up.
struct AnchorPreset {
    Vec2 min{0.5f, 0.5f};
    Vec2 max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    constexpr bool operator==(const AnchorPreset&) const = default;
};

} // namespace Engine
