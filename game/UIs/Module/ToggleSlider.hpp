#pragma once
#include "UIs/UIBase.hpp"
#include "core/Event.hpp"

namespace Engine {
class Button;
}

namespace Brimhold::UI {

// An on/off switch whose handle is the toolkit button that flips it.
class ToggleSlider : public UIBase {
public:
    static constexpr float HandleOffset = 75.0f;

    bool Value() const { return _enable; }
    // Moves the handle; raises nothing.
    void SetValue(bool enable);
    // Flips, moves the handle and raises OnValueChanged.
    void Toggle();

    Engine::Event<bool> OnValueChanged;

    void SetHandle(Engine::Button* handle) { _BTN_Handle = handle; }

protected:
    void Awake() override;

private:
    Engine::Button* _BTN_Handle = nullptr;
    bool _enable = false;
};

} // namespace Brimhold::UI
