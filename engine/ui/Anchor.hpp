#pragma once
#include "ui/AnchorPreset.hpp"

namespace Engine {

// The usual anchor presets. A point preset pins the rect (and its pivot) to that spot of the
// parent; a stretch preset follows the parent's size along the stretched axes.
struct Anchor {
    static constexpr AnchorPreset TopLeft{{0, 1}, {0, 1}, {0, 1}};
    static constexpr AnchorPreset TopCenter{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
    static constexpr AnchorPreset TopRight{{1, 1}, {1, 1}, {1, 1}};
    static constexpr AnchorPreset MiddleLeft{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
    static constexpr AnchorPreset Center{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    static constexpr AnchorPreset MiddleRight{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
    static constexpr AnchorPreset BottomLeft{{0, 0}, {0, 0}, {0, 0}};
    static constexpr AnchorPreset BottomCenter{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
    static constexpr AnchorPreset BottomRight{{1, 0}, {1, 0}, {1, 0}};

    static constexpr AnchorPreset Stretch{{0, 0}, {1, 1}, {0.5f, 0.5f}};
    static constexpr AnchorPreset TopStretch{{0, 1}, {1, 1}, {0.5f, 1}};
    static constexpr AnchorPreset MiddleStretch{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
    static constexpr AnchorPreset BottomStretch{{0, 0}, {1, 0}, {0.5f, 0}};
    static constexpr AnchorPreset LeftStretch{{0, 0}, {0, 1}, {0, 0.5f}};
    static constexpr AnchorPreset CenterStretch{{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}};
    static constexpr AnchorPreset RightStretch{{1, 0}, {1, 1}, {1, 0.5f}};
};

} // namespace Engine
