#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Brimhold::UI {

// The popup of the menu. Its screen arrives with its own template; until one is registered at
// "UIs/Popup/MenuPopup", opening it opens nothing.
class MenuPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "MenuPopup";
};

} // namespace Brimhold::UI
