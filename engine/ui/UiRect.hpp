#pragma once
#include "core/Vec2.hpp"
#include "ui/Anchor.hpp"

namespace Engine {

class RectTransform;

// A RectTransform's settings in one value, for building screens in code. With a point anchor
// `size` is the rect's size; along a stretched axis it is the size beyond the parent's
// (SizeDelta), so negative values leave margins.
struct UiRect {
    AnchorPreset anchor = Anchor::Center;
    Vec2 position{};
    Vec2 size{100.0f, 100.0f};

    static constexpr UiRect At(AnchorPreset anchor, Vec2 position, Vec2 size) {
        return {anchor, position, size};
    }
    // The whole parent.
    static constexpr UiRect Fill() { return {Anchor::Stretch, {}, {}}; }
    // The parent minus margins.
    static constexpr UiRect Inset(float left, float top, float right, float bottom) {
        return {Anchor::Stretch,
                {(left - right) * 0.5f, (bottom - top) * 0.5f},
                {-(left + right), -(top + bottom)}};
    }

    void ApplyTo(RectTransform& rect) const;
};

} // namespace Engine
