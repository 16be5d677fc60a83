#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Brimhold::UI {

// The popup of one item in detail. Its screen arrives with its own template; until one is registered at
// "UIs/Popup/EquipmentInfoPopup", opening it opens nothing.
class EquipmentInfoPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "EquipmentInfoPopup";
};

} // namespace Brimhold::UI
