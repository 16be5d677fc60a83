#pragma once
#include "core/Ref.hpp"
#include "core/Vec2.hpp"
#include "render/InputEvent.hpp"
#include "scene/Component.hpp"
#include "ui/PointerEventData.hpp"

namespace Engine {

class Node;
class SceneManager;

// Routes pointer events to the UI: a press goes to the topmost raycast target under it (see
// UiRaycaster), handled by the target or its nearest ancestor with an IPointerHandler. Down
// then up on the same handler is a click. A target under a non-interactable group still
// catches the pointer, but nothing receives it. One pointer at a time.
class PointerRouter {
public:
    void Dispatch(const InputEvent& event, SceneManager& scenes);

    // Sends down, up and click straight to the node's handler, as a tap on it would, without
    // looking at what covers it. False when the node is not active in the hierarchy; true
    // otherwise, even when no handler takes it.
    bool TapNode(Node& node);
    // A down and an up at a point (reference pixels, y up). True when a raycast target was hit.
    bool TapAt(Vec2 reference, SceneManager& scenes);
    bool TapAt(Vec2 reference); // on SceneManager::Current()

    // The node a press at this point would hit, or null.
    static Node* Raycast(Vec2 reference, SceneManager& scenes);

    // Movement (reference pixels) before a press becomes a drag.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }
    bool IsPressed() const { return _down; }
    // Ends the current press without a click (focus lost, app paused).
    void Cancel();

private:
    void Down(Vec2 p, SceneManager& scenes);
    void Move(Vec2 p);
    void Up(Vec2 p, SceneManager& scenes);
    PointerEventData Data(Vec2 p);

    Ref<Component> _press; // the IPointerHandler that got the down
    Ref<Component> _drag;  // the IDragHandler that would take a drag
    bool _down = false;
    bool _dragging = false;
    bool _moved = false; // past the drag threshold, with or without a drag handler
    bool _clickable = false;
    Vec2 _pressPosition{};
    Vec2 _lastPosition{};
    float _dragThreshold = 16.0f;
};

} // namespace Engine
