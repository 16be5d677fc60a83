#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Brimhold::UI {

// The popup of the shop. Its screen arrives with its own template; until one is registered at
// "UIs/Popup/ShopPopup", opening it opens nothing.
class ShopPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "ShopPopup";
};

} // namespace Brimhold::UI
