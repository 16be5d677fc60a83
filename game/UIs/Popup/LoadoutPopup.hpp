#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Brimhold::UI {

// The popup of the skill and unit loadout. Its screen arrives with its own template; until one is registered at
// "UIs/Popup/LoadoutPopup", opening it opens nothing.
class LoadoutPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "LoadoutPopup";
};

} // namespace Brimhold::UI
