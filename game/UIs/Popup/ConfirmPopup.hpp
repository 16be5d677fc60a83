#pragma once
#include "UIs/Popup/UIPopup.hpp"
#include <functional>
#include <string>

namespace Engine {
class Node;
}

namespace Brimhold::UI {

class Localizer;
class UIButton;

// A yes-or-no question whose four texts and two actions the caller supplies. It never closes
// itself: callers pass its ClosePopupUI as the cancel action and close it at the end of the
// confirm action. A confirm click while it closes is ignored, so an action runs at most once.
class ConfirmPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "ConfirmPopup";

    void Init(const std::string& title, const std::string& comment, const std::string& confirm,
              std::function<void()> confirmAction, const std::string& cancel,
              std::function<void()> cancelAction);

    static Engine::Node& Build(Engine::Node& parent);

private:
    Localizer* _LBL_Title = nullptr;
    Localizer* _LBL_Comment = nullptr;
    Localizer* _LBL_Confirm = nullptr;
    Localizer* _LBL_Cancel = nullptr;
    UIButton* _BTN_Confirm = nullptr;
    UIButton* _BTN_Cancel = nullptr;
};

} // namespace Brimhold::UI
