#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Brimhold::UI {

// The popup of the double-speed offer (nothing opens it). Its screen arrives with its own template; until one is registered at
// "UIs/Popup/FastForwardPopup", opening it opens nothing.
class FastForwardPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "FastForwardPopup";
};

} // namespace Brimhold::UI
