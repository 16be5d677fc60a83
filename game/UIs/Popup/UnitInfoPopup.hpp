#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Brimhold::UI {

// The popup of one unit in detail. Its screen arrives with its own template; until one is registered at
// "UIs/Popup/UnitInfoPopup", opening it opens nothing.
class UnitInfoPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "UnitInfoPopup";
};

} // namespace Brimhold::UI
