#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Brimhold::UI {

// The popup of the daily missions. Its screen arrives with its own template; until one is registered at
// "UIs/Popup/DailyMissionPopup", opening it opens nothing.
class DailyMissionPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "DailyMissionPopup";
};

} // namespace Brimhold::UI
