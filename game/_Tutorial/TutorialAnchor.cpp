/*
 * Ties a button node to the tutorial system. Enabling finds the enclosing popup and registers the
 * anchor now or once that popup has opened; disabling drops the subscription, lowers the button
 * and unregisters, in that order. The tutorial system in turn calls Target and SetElevated on the
 * registered anchor.
 */
#include "_Tutorial/TutorialAnchor.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "UIs/Popup/UIPopup.hpp"
#include "_Tutorial/TutorialSystem.hpp"
#include "scene/Node.hpp"
#include "ui/Canvas.hpp"
#include "ui/RectTransform.hpp"

namespace Brimhold::UI {

TutorialAnchor& TutorialAnchor::Attach(Engine::Node& node, Enums::ETutorialAnchor key) {
    return node.AddComponent<TutorialAnchor>(key);
}

Engine::RectTransform& TutorialAnchor::Target() const {
    if (_target) return *_target;
    auto* own = GetNode().GetComponent<Engine::RectTransform>();
    return own ? *own : GetNode().AddComponent<Engine::RectTransform>();
}

UIPopup* TutorialAnchor::FindPopup() const {
    for (Engine::Node* n = &GetNode(); n; n = n->Parent())
        if (auto* popup = n->GetComponent<UIPopup>()) return popup;
    return nullptr;
}

void TutorialAnchor::OnEnable() {
    UIPopup* popup = FindPopup();
    _popup = popup;
    if (!popup) {
        Register();
        return;
    }
    _openedToken = popup->OnAfterOpenAction.Subscribe([this] { Register(); });
    // A popup without an opening animation has reported before its children were enabled.
    if (popup->HasOpened()) Register();
}

void TutorialAnchor::OnDisable() {
    // The handle reads null when the popup is gone before its anchor, and there is then nothing to
    // unsubscribe from.
    if (UIPopup* popup = _popup.Get()) popup->OnAfterOpenAction.Unsubscribe(_openedToken);
    _openedToken = 0;
    _popup.Reset();
    SetElevated(false, 0);
    SystemRegistry::Get<TutorialSystem>().UnregisterAnchor(_key, *this);
}

void TutorialAnchor::Register() {
    if (!IsActiveAndEnabled()) return;
    SystemRegistry::Get<TutorialSystem>().RegisterAnchor(_key, *this);
}

void TutorialAnchor::SetElevated(bool on, int sortingOrder) {
    if (on) {
        // The canvas is looked up and its order noted on the first lift alone. Noting it again on
        // a repeated lift would store the overlay's order: a canvas at 5 lifted to 1001 has to
        // return to 5.
        if (!_canvas) {
            _canvas = GetNode().GetComponent<Engine::Canvas>();
            _addedCanvas = !_canvas;
            if (_addedCanvas) _canvas = &GetNode().AddComponent<Engine::Canvas>();
            _previousOrder = _canvas->SortingOrder();
        }
        _canvas->SetEnabled(true);
        _canvas->SetSortingOrder(sortingOrder);
        _elevated = true;
        return;
    }
    // OnDisable lowers without asking whether the button was lifted, so that case has to change
    // nothing.
    if (!_elevated || !_canvas) return;
    // Components are never removed here: the added canvas is switched off, which puts the button
    // back into its parent's canvas as if it had never been added.
    if (_addedCanvas)
        _canvas->SetEnabled(false);
    else
        _canvas->SetSortingOrder(_previousOrder);
    _elevated = false;
}

} // namespace Brimhold::UI
