#pragma once
#include "core/Ref.hpp"
#include "scene/Component.hpp"
#include "ui/IDragHandler.hpp"
#include "ui/IPointerHandler.hpp"
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

class Image;
class RectTransform;

// A horizontal value picker: pressing or dragging on it sets the value from the pointer's x.
// The fill image's FillAmount and the handle's anchors follow the value.
class Slider : public Component, public IPointerHandler, public IDragHandler {
public:
    using Listener = std::function<void(float)>;

    float Min() const { return _min; }
    float Max() const { return _max; }
    // A range with max <= min is refused.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const { return _value; }
    // Clamped (and rounded for whole numbers); listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(_min + (_max - _min) * t); }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    void SetFill(Image* fill);
    void SetHandle(RectTransform* handle);

    std::uint64_t AddValueChangedListener(Listener listener);
    bool RemoveValueChangedListener(std::uint64_t id);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    void SetFromPointer(float x);
    float Constrain(float value) const;
    void UpdateVisuals();

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    bool _interactable = true;
    Ref<Image> _fill;
    Ref<RectTransform> _handle;
    std::vector<std::pair<std::uint64_t, Listener>> _listeners;
    std::uint64_t _nextId = 1;
};

} // namespace Engine
