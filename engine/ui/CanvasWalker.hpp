#pragma once
#include "render/Rect.hpp"
#include "ui/CanvasSpace.hpp"
#include <functional>
#include <optional>

namespace Engine {

class Canvas;
class Graphic;
class Node;

// Visits the live graphics of one canvas in drawing order, with what the nodes above them
// decide: group alpha, interactable, raycast blocking and the clip of enclosing masks.
// Drawing and pointer hits both walk through here, so what is hit is exactly what is seen.
class CanvasWalker {
public:
    struct Visit {
        Graphic& graphic;
        Node& node;
        Rect rect; // reference pixels
        float alpha;
        float unitScale;          // reference pixels per canvas unit
        float zoom;               // accumulated LocalScale of the node
        std::optional<Rect> clip; // reference pixels; an empty rect clips everything
        bool blocksRaycasts;
        bool interactable;

        // A raycast target under no group that lets presses through.
        bool CatchesPresses() const;
        bool Reaches(Vec2 p) const { return Inside(rect, clip, p); }
    };
    // Inside `rect` and the masks' clip, as a press must be to land.
    static bool Inside(const Rect& rect, const std::optional<Rect>& clip, Vec2 p) {
        return rect.Contains(p) && (!clip || clip->Contains(p));
    }
    using Visitor = std::function<void(const Visit&)>;

    static void Walk(const Canvas& canvas, const CanvasSpace& space, const Visitor& visitor);
};

} // namespace Engine
