/*
 * Turns pointer events into click callbacks and a pressed look. A press saves the node's scale and
 * shrinks it; Release puts it back on pointer up, on disable or when interaction is switched off,
 * and _pressed makes it act once per press.
 */
#include "ui/Button.hpp"
#include "scene/Node.hpp"
#include "scene/SafeCall.hpp"
#include "ui/CanvasGroup.hpp"
#include <algorithm>

namespace Engine {

std::uint64_t Button::AddClickListener(Listener listener) {
    const std::uint64_t id = _nextId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

bool Button::RemoveClickListener(std::uint64_t id) {
    return std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; }) > 0;
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) Release();
}

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::IsInteractable(GetNode());
}

void Button::Click() {
    if (!IsInteractable()) return;
    // A snapshot: a listener may add or remove listeners, or destroy this button.
    const auto listeners = _listeners;
    const auto life = LifeToken();
    // A listener removed during the click still runs this time, and one added waits for the next
    // click. Once the life token expires, the loop touches only local copies.
    for (const auto& [id, listener] : listeners) {
        if (life.expired()) break;
        if (listener) SafeCall("Button click", listener);
    }
}

void Button::OnPointerDown(const PointerEventData&) {
    // A second press while held would save the shrunken scale as the rest scale, and the node
    // would never return to full size.
    if (!IsInteractable() || _pressed) return;
    _pressed = true;
    _restScale = GetNode().LocalScale();
    GetNode().SetLocalScale(_restScale * _pressScale);
}

void Button::OnPointerUp(const PointerEventData&) { Release(); }

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Release() {
    if (!_pressed) return;
    _pressed = false;
    GetNode().SetLocalScale(_restScale);
}

} // namespace Engine
