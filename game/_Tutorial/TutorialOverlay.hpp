#pragma once
#include "UIs/UIBase.hpp"
#include "core/Vec2.hpp"
#include <cstdint>
#include <functional>

namespace Engine {
class Button;
class Canvas;
class Node;
class RectTransform;
} // namespace Engine

namespace Brimhold::UI {

// The tutorial's screen layer: a dimming cover, a pointer over the target and a transparent tap
// button on it. It lies above every popup and toast; while a step shows, a tap anywhere but the
// tap button (or a lifted button) is swallowed.
class TutorialOverlay : public UIBase {
public:
    static constexpr int SortingOrder = 1000;

    static Engine::Node& Build(Engine::Node& parent);

    void Bind(std::function<void()> onTapped) { _onTapped = std::move(onTapped); }
    void Show(const Engine::RectTransform& target, bool tapGate, bool dim);
    // Nothing pointed at, nothing blocked, until the step's button registers.
    void WaitForAnchor();
    // Where a lifted button sorts: just above the overlay.
    int TargetSortingOrder() const;

    // The tap button's rectangle in reference pixels (for tests and the driver).
    Engine::RectTransform* AdvanceRect() const { return _RECT_Advance; }
    bool IsDimmed() const;
    bool IsWaiting() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Place(const Engine::RectTransform& target);

    Engine::Canvas* _canvas = nullptr;
    Engine::Node* _OBJ_Dim = nullptr;
    Engine::Node* _OBJ_Blocker = nullptr;
    Engine::RectTransform* _RECT_Root = nullptr;
    Engine::RectTransform* _RECT_Pointer = nullptr;
    Engine::Vec2 _pointerOffset{0.0f, 150.0f};
    Engine::Button* _BTN_Advance = nullptr;
    Engine::RectTransform* _RECT_Advance = nullptr;
    std::function<void()> _onTapped;
    std::uint64_t _advanceListener = 0;
};

} // namespace Brimhold::UI
