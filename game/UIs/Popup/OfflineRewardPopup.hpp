#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Brimhold::UI {

// The popup of the idle reward. Its screen arrives with its own template; until one is registered at
// "UIs/Popup/OfflineRewardPopup", opening it opens nothing.
class OfflineRewardPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "OfflineRewardPopup";
};

} // namespace Brimhold::UI
