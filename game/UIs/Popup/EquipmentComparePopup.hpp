#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Brimhold::UI {

// The popup of the new item against the equipped one. Its screen arrives with its own template; until one is registered at
// "UIs/Popup/EquipmentComparePopup", opening it opens nothing.
class EquipmentComparePopup : public UIPopup {
public:
    static constexpr const char* TypeName = "EquipmentComparePopup";
};

} // namespace Brimhold::UI
