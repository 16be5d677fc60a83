/*
 * Keeps a value inside its range and shows it through an optional fill and handle. Pointer presses
 * and drags become a 0..1 position across the node's rect. SetValueWithoutNotify constrains the
 * value and refreshes the visuals; SetValue builds on it and calls the listeners.
 */
#include "ui/Slider.hpp"
#include "scene/Node.hpp"
#include "scene/SafeCall.hpp"
#include "ui/CanvasGroup.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include <algorithm>
#include <cmath>

namespace Engine {

void Slider::SetRange(float min, float max) {
    // max must exceed min, because NormalizedValue divides by the difference.
    if (!std::isfinite(min) || !std::isfinite(max) || !(max > min)) return;
    _min = min;
    _max = max;
    // A value of 8 under a new range of 0..5 becomes 5, and listeners hear of it.
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
}

float Slider::Constrain(float value) const {
    if (!std::isfinite(value)) value = _min;
    value = std::clamp(value, _min, _max);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    // Compared after constraining: with whole numbers, 3.4 set on a value of 3 rounds to 3 and
    // notifies nobody.
    if (_value == before) return;
    // Copies let a listener add or remove listeners, or set the value again, without disturbing
    // this loop or the number it reports.
    const auto listeners = _listeners;
    const float now = _value;
    for (const auto& [id, listener] : listeners)
        if (listener) SafeCall("Slider value", [&] { listener(now); });
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Constrain(value);
    UpdateVisuals();
}

float Slider::NormalizedValue() const { return (_value - _min) / (_max - _min); }

void Slider::SetFill(Image* fill) {
    _fill.Reset(fill);
    UpdateVisuals();
}

void Slider::SetHandle(RectTransform* handle) {
    _handle.Reset(handle);
    UpdateVisuals();
}

std::uint64_t Slider::AddValueChangedListener(Listener listener) {
    const std::uint64_t id = _nextId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

bool Slider::RemoveValueChangedListener(std::uint64_t id) {
    return std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; }) > 0;
}

void Slider::OnPointerDown(const PointerEventData& data) { SetFromPointer(data.position.x); }
void Slider::OnDrag(const PointerEventData& data) { SetFromPointer(data.position.x); }

void Slider::SetFromPointer(float x) {
    if (!_interactable || !CanvasGroup::IsInteractable(GetNode())) return;
    const Rect rect = RectTransform::FrameOf(GetNode()).rect;
    if (!(rect.width > 0.0f)) return;
    SetNormalizedValue(std::clamp((x - rect.x) / rect.width, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (auto* fill = _fill.Get()) fill->SetFillAmount(t);
    if (auto* handle = _handle.Get()) {
        // Both x anchors at t and a zero x offset put the handle's pivot at that fraction of its
        // parent's width; its vertical placement is kept.
        handle->SetAnchorMin({t, handle->AnchorMin().y});
        handle->SetAnchorMax({t, handle->AnchorMax().y});
        handle->SetAnchoredPosition({0.0f, handle->AnchoredPosition().y});
    }
}

} // namespace Engine
