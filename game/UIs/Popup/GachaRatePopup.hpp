#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Brimhold::UI {

// The popup of the draw rates. Its screen arrives with its own template; until one is registered at
// "UIs/Popup/GachaRatePopup", opening it opens nothing.
class GachaRatePopup : public UIPopup {
public:
    static constexpr const char* TypeName = "GachaRatePopup";
};

} // namespace Brimhold::UI
