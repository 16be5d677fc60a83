#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Brimhold::UI {

// The popup of the draw results. Its screen arrives with its own template; until one is registered at
// "UIs/Popup/GachaPopup", opening it opens nothing.
class GachaPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "GachaPopup";
};

} // namespace Brimhold::UI
