#pragma once
#include "Common/Enums/ETutorialAnchor.hpp"
#include "UIs/UIBase.hpp"
#include "core/Event.hpp"
#include "core/Ref.hpp"

namespace Engine {
class Canvas;
class RectTransform;
} // namespace Engine

namespace Brimhold::UI {

class UIPopup;

// Marks a button the tutorial can point at. Inside a popup it registers once the popup has
// finished opening (so the pointer lands where the button rests); elsewhere at once. Lifting
// sorts it above the overlay with a canvas of its own, so the player can press the real button.
class TutorialAnchor : public UIBase {
public:
    explicit TutorialAnchor(Enums::ETutorialAnchor key = Enums::ETutorialAnchor::None) : _key(key) {}

    // Before the anchor is enabled: an enabled anchor has registered under its key already.
    void SetKey(Enums::ETutorialAnchor key) { _key = key; }
    Enums::ETutorialAnchor Key() const { return _key; }
    // The rectangle to point at; the anchor's own when not set.
    void SetTarget(Engine::RectTransform* target) { _target = target; }
    Engine::RectTransform& Target() const;

    void SetElevated(bool on, int sortingOrder);
    bool IsElevated() const { return _elevated; }

    // Adds an anchor to a button node (registering at once when the node is live).
    static TutorialAnchor& Attach(Engine::Node& node, Enums::ETutorialAnchor key);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Register();
    UIPopup* FindPopup() const;

    Enums::ETutorialAnchor _key = Enums::ETutorialAnchor::None;
    Engine::RectTransform* _target = nullptr;
    Engine::Canvas* _canvas = nullptr;
    bool _addedCanvas = false;
    int _previousOrder = 0;
    bool _elevated = false;
    Engine::Ref<UIPopup> _popup;
    Engine::Event<>::Token _openedToken = 0;
};

} // namespace Brimhold::UI
