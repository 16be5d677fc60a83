/*
 * Turns input events into calls on UI components, keeping one press at a time. Down resolves the
 * press and drag handlers under the point and holds them; Move starts a drag once the threshold is
 * passed; Up and Cancel clear the press before sending the release. Handlers are held in Refs and
 * run through SafeCall, because a handler can change the scene. Layouts are applied before each
 * raycast so hits match the placed rects.
 */
#include "ui/PointerRouter.hpp"
#include "render/Camera2D.hpp"
#include "scene/Node.hpp"
#include "scene/SafeCall.hpp"
#include "scene/SceneManager.hpp"
#include "ui/CanvasGroup.hpp"
#include "ui/IDragHandler.hpp"
#include "ui/IPointerHandler.hpp"
#include "ui/LayoutGroup.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiRaycaster.hpp"

namespace Engine {

namespace {

template <class I>
Component* FindHandler(Node* node) {
    // The nearest node wins, the hit node first; disabled components are passed over, so an
    // ancestor can still take the event.
    for (Node* n = node; n; n = n->Parent())
        for (const auto& c : n->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) return c.get();
    return nullptr;
}

template <class I>
I* As(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return c ? dynamic_cast<I*>(c) : nullptr;
}

struct PressHit {
    Component* press = nullptr;
    Component* drag = nullptr;
    bool hit = false;
};

PressHit Resolve(Vec2 p, SceneManager& scenes) {
    LayoutGroup::ApplyAll(scenes);
    const auto hit = UiRaycaster::Raycast(scenes, p, Camera2D::Main(scenes));
    if (!hit) return {};
    // A blocked target ends the search with no handlers, so the press does not fall through to
    // whatever lies behind it.
    if (!hit->interactable) return {nullptr, nullptr, true};
    // The two searches are separate: a button inside a scroll view can give the button as press
    // and the scroll view as drag.
    return {FindHandler<IPointerHandler>(hit->node), FindHandler<IDragHandler>(hit->node), true};
}

} // namespace

void PointerRouter::Dispatch(const InputEvent& event, SceneManager& scenes) {
    switch (event.type) {
    case InputEvent::Type::PointerDown: Down(event.position, scenes); break;
    case InputEvent::Type::PointerMove: Move(event.position); break;
    case InputEvent::Type::PointerUp: Up(event.position, scenes); break;
    case InputEvent::Type::Pause:
    case InputEvent::Type::Quit: Cancel(); break;
    default: break;
    }
}

// Call once per event: it moves _lastPosition on, so a second call at the same point reports a
// delta of 0. _moved stays set even if the pointer comes back near the press point.
PointerEventData PointerRouter::Data(Vec2 p) {
    if (_down && Vec2::Distance(p, _pressPosition) >= _dragThreshold) _moved = true;
    PointerEventData data{p, _pressPosition, p - _lastPosition, _dragging || _moved};
    _lastPosition = p;
    return data;
}

void PointerRouter::Down(Vec2 p, SceneManager& scenes) {
    if (_down) Cancel(); // a second down without an up: the first press is lost
    const PressHit hit = Resolve(p, scenes);
    _down = true;
    _dragging = _moved = false;
    _pressPosition = _lastPosition = p;
    _press.Reset(hit.press);
    _drag.Reset(hit.drag);
    _clickable = hit.press != nullptr;
    if (auto* handler = As<IPointerHandler>(_press)) {
        const PointerEventData data = Data(p);
        SafeCall("OnPointerDown", [&] { handler->OnPointerDown(data); });
    }
}

void PointerRouter::Move(Vec2 p) {
    if (!_down) return;
    const PointerEventData data = Data(p);
    if (!_dragging) {
        // With a threshold of 16, a press at (100, 100) moved to (100, 110) sends nothing. Moving
        // on to (100, 118) begins the drag with delta 8, while position minus pressPosition gives
        // the full 18.
        if (!_drag || Vec2::Distance(p, _pressPosition) < _dragThreshold) return;
        _dragging = true;
        // A component that handles both press and drag keeps its press, so it can still be clicked
        // after dragging.
        if (_press && _press.Get() != _drag.Get()) {
            // The drag takes the press over: release it, and no click will follow.
            if (auto* handler = As<IPointerHandler>(_press))
                SafeCall("OnPointerUp", [&] { handler->OnPointerUp(data); });
            _press.Reset();
            _clickable = false;
        }
        if (auto* drag = As<IDragHandler>(_drag)) SafeCall("OnBeginDrag", [&] { drag->OnBeginDrag(data); });
    }
    if (auto* drag = As<IDragHandler>(_drag)) SafeCall("OnDrag", [&] { drag->OnDrag(data); });
}

void PointerRouter::Up(Vec2 p, SceneManager& scenes) {
    if (!_down) return;
    // A release at a new point is first played as a move, so the drag handler gets the last
    // stretch.
    if (p != _lastPosition) Move(p);
    const PointerEventData data = Data(p);
    // Reset first: a click may load a scene or tap again.
    const Ref<Component> press = _press, drag = _drag;
    // Read after that move, which may have begun a drag and dropped the click.
    const bool clickable = _clickable, dragging = _dragging;
    _down = _dragging = _clickable = false;
    _press.Reset();
    _drag.Reset();
    if (auto* handler = As<IPointerHandler>(press))
        SafeCall("OnPointerUp", [&] { handler->OnPointerUp(data); });
    // Handlers are compared, not nodes, so releasing over another child of the same button still
    // clicks. The raycast runs after OnPointerUp and sees any change it made.
    if (clickable && press && Resolve(p, scenes).press == press.Get()) {
        if (auto* handler = As<IPointerHandler>(press))
            SafeCall("OnPointerClick", [&] { handler->OnPointerClick(data); });
    }
    if (dragging)
        if (auto* handler = As<IDragHandler>(drag)) SafeCall("OnEndDrag", [&] { handler->OnEndDrag(data); });
}

void PointerRouter::Cancel() {
    if (!_down) return;
    const PointerEventData data{_lastPosition, _pressPosition, {}};
    const Ref<Component> press = _press, drag = _drag;
    const bool dragging = _dragging;
    _down = _dragging = _clickable = false;
    _press.Reset();
    _drag.Reset();
    if (auto* handler = As<IPointerHandler>(press))
        SafeCall("OnPointerUp", [&] { handler->OnPointerUp(data); });
    if (dragging)
        if (auto* handler = As<IDragHandler>(drag)) SafeCall("OnEndDrag", [&] { handler->OnEndDrag(data); });
}

bool PointerRouter::TapNode(Node& node) {
    if (!node.ActiveInHierarchy()) return false;
    if (!CanvasGroup::IsInteractable(node)) return true;
    const Ref<Component> target(FindHandler<IPointerHandler>(&node));
    if (!target) return true;
    const Vec2 at = RectTransform::FrameOf(node).rect.Center();
    const PointerEventData data{at, at, {}};
    // The Ref is read again before each step, so a step is skipped once it yields null.
    if (auto* h = As<IPointerHandler>(target)) SafeCall("OnPointerDown", [&] { h->OnPointerDown(data); });
    if (auto* h = As<IPointerHandler>(target)) SafeCall("OnPointerUp", [&] { h->OnPointerUp(data); });
    if (auto* h = As<IPointerHandler>(target)) SafeCall("OnPointerClick", [&] { h->OnPointerClick(data); });
    return true;
}

bool PointerRouter::TapAt(Vec2 reference, SceneManager& scenes) {
    // Asked before the tap, since a click may change what lies at the point.
    const bool hit = Raycast(reference, scenes) != nullptr;
    Dispatch(InputEvent::Pointer(InputEvent::Type::PointerDown, reference), scenes);
    Dispatch(InputEvent::Pointer(InputEvent::Type::PointerUp, reference), scenes);
    return hit;
}

bool PointerRouter::TapAt(Vec2 reference) { return TapAt(reference, SceneManager::Current()); }

Node* PointerRouter::Raycast(Vec2 reference, SceneManager& scenes) {
    LayoutGroup::ApplyAll(scenes);
    const auto hit = UiRaycaster::Raycast(scenes, reference, Camera2D::Main(scenes));
    return hit ? hit->node : nullptr;
}

} // namespace Engine
