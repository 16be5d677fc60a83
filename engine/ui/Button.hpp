#pragma once
#include "core/Vec2.hpp"
#include "scene/Component.hpp"
#include "ui/IPointerHandler.hpp"
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A tappable control: click listeners run in the order they were added, each on its own (one
// that throws is logged and the rest still run). While pressed the node shrinks to PressScale
// of its size, and springs back on release.
class Button : public Component, public IPointerHandler {
public:
    using Listener = std::function<void()>;

    // Returns an id for RemoveClickListener (never 0).
    std::uint64_t AddClickListener(Listener listener);
    // False when no listener has that id.
    bool RemoveClickListener(std::uint64_t id);
    void RemoveAllClickListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable here and not under a non-interactable group.
    bool IsInteractable() const;

    float PressScale() const { return _pressScale; }
    void SetPressScale(float scale) { _pressScale = scale; }
    bool IsPressed() const { return _pressed; }

    // Runs the click listeners as a tap would (when interactable).
    void Click();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDisable() override { Release(); }

private:
    void Release();

    std::vector<std::pair<std::uint64_t, Listener>> _listeners;
    std::uint64_t _nextId = 1;
    bool _interactable = true;
    float _pressScale = 0.95f;
    bool _pressed = false;
    Vec2 _restScale{1.0f, 1.0f};
};

} // namespace Engine
