#pragma once
#include "UIs/Toast/UIToast.hpp"
#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Brimhold::UI {

class Localizer;

// The plain text toast: one localized message.
class ToastBase : public UIToast {
public:
    static constexpr const char* TypeName = "ToastBase";

    // Hands the text key and its parameters to the label.
    void SetText(const std::string& text, std::vector<std::string> param = {});

    void SetLabel(Localizer* label) { _LBL_Text = label; }
    Localizer* Label() const { return _LBL_Text; }

    static Engine::Node& Build(Engine::Node& parent);

private:
    Localizer* _LBL_Text = nullptr;
};

} // namespace Brimhold::UI
