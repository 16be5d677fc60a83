/*
 * Flips a stored flag on each handle click and moves the handle to match; SetValue does the silent
 * part and Toggle adds the event.
 */
#include "UIs/Module/ToggleSlider.hpp"
#include "scene/Node.hpp"
#include "ui/Button.hpp"
#include "ui/RectTransform.hpp"

namespace Brimhold::UI {

void ToggleSlider::Awake() {
    if (_BTN_Handle) _BTN_Handle->AddClickListener([this] { Toggle(); });
    SetValue(_enable);
}

void ToggleSlider::SetValue(bool enable) {
    _enable = enable;
    if (!_BTN_Handle) return;
    // On gives x = 75 and off x = -75; y becomes 0 either way.
    const Engine::Vec2 at{enable ? HandleOffset : -HandleOffset, 0.0f};
    if (auto* rect = _BTN_Handle->GetNode().GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition(at);
    else
        _BTN_Handle->GetNode().SetLocalPosition(at);
}

void ToggleSlider::Toggle() {
    SetValue(!_enable);
    OnValueChanged.Invoke(_enable);
}

} // namespace Brimhold::UI
