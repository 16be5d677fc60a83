#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Engine {
class Node;
}

namespace Brimhold::UI {

class UIButton;

// The double-speed offer as a popup: watching an ad switches the stage between speed 1 and 2.
// Registered, though nothing in the game opens it.
class FastForwardPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "FastForwardPopup";

    static Engine::Node& Build(Engine::Node& parent);

protected:
    void Awake() override;

private:
    void Watch();

    UIButton* _BTN_Watch = nullptr;
    UIButton* _BTN_Close = nullptr;
};

} // namespace Brimhold::UI
