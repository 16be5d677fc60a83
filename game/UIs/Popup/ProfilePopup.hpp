#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Brimhold::UI {

// The popup of the hero's stats. Its screen arrives with its own template; until one is registered at
// "UIs/Popup/ProfilePopup", opening it opens nothing.
class ProfilePopup : public UIPopup {
public:
    static constexpr const char* TypeName = "ProfilePopup";
};

} // namespace Brimhold::UI
