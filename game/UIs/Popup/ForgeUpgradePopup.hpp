#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Brimhold::UI {

// The popup of the forge level-up. Its screen arrives with its own template; until one is registered at
// "UIs/Popup/ForgeUpgradePopup", opening it opens nothing.
class ForgeUpgradePopup : public UIPopup {
public:
    static constexpr const char* TypeName = "ForgeUpgradePopup";
};

} // namespace Brimhold::UI
