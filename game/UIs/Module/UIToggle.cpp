/*
 * Keeps the check mark and cover in step with two flags; a release event from the body button
 * flips the first through Toggle, which alone raises OnToggled.
 */
#include "UIs/Module/UIToggle.hpp"
#include "UIs/Module/UIButton.hpp"
#include "scene/Node.hpp"

namespace Brimhold::UI {

void UIToggle::Awake() {
    // Brings the nodes in line with the stored flags before any click.
    SetIsOn(_isOn);
    SetInteractable(_interactable);
    if (_BTN_Body) _BTN_Body->OnButtonReleased.Subscribe([this] { Toggle(); });
}

void UIToggle::SetIsOn(bool on) {
    _isOn = on;
    if (_IMG_CheckMark) _IMG_CheckMark->SetActive(on);
}

void UIToggle::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (_IMG_Cover) _IMG_Cover->SetActive(!interactable);
}

void UIToggle::Toggle() {
    SetIsOn(!_isOn);
    OnToggled.Invoke(_isOn);
}

} // namespace Brimhold::UI
