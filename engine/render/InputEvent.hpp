#pragma once
#include "core/Vec2.hpp"

namespace Engine {

// One input event from the output device. Pointer positions are reference pixels of the
// 1080x2280 frame with the origin at the bottom-left and y pointing up, like the UI layout.
struct InputEvent {
    enum class Type {
        PointerDown,
        PointerUp,
        PointerMove,
        Quit,
        Pause,  // window minimised / app sent to the background
        Resume, // restored after a Pause
        Back,   // Escape or the system back key
    };

    Type type = Type::PointerMove;
    Vec2 position{};

    static InputEvent Pointer(Type type, Vec2 position) { return {type, position}; }
};

} // namespace Engine
