#pragma once
#include "UIs/UIBase.hpp"
#include "core/Event.hpp"

namespace Engine {
class Node;
}

namespace Brimhold::UI {

class UIButton;

// A check box on a UIButton: a click flips it and raises OnToggled; setting IsOn does not.
// Interactable only shows or hides the cover; the toggle itself does not test it.
class UIToggle : public UIBase {
public:
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    void Toggle();

    Engine::Event<bool> OnToggled;

    // Template fields.
    void SetParts(UIButton* body, Engine::Node* checkMark, Engine::Node* cover) {
        _BTN_Body = body;
        _IMG_CheckMark = checkMark;
        _IMG_Cover = cover;
    }

protected:
    void Awake() override;

private:
    UIButton* _BTN_Body = nullptr;
    Engine::Node* _IMG_CheckMark = nullptr;
    Engine::Node* _IMG_Cover = nullptr;
    bool _interactable = true;
    bool _isOn = false;
};

} // namespace Brimhold::UI
