#pragma once
#include "core/Vec2.hpp"

namespace Engine {

// What a pointer handler is told, in reference pixels (y up).
struct PointerEventData {
    Vec2 position{};
    Vec2 pressPosition{};
    Vec2 delta{};          // movement since the previous event of this press
    bool dragging = false; // the press moved past the drag threshold (or a drag took it over)
};

} // namespace Engine
