#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Brimhold::UI {

// The popup of the auto-forge settings. Its screen arrives with its own template; until one is registered at
// "UIs/Popup/AutoForgePopup", opening it opens nothing.
class AutoForgePopup : public UIPopup {
public:
    static constexpr const char* TypeName = "AutoForgePopup";
};

} // namespace Brimhold::UI
