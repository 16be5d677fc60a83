#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Brimhold::UI {

// The popup of one dungeon with its entry and sweep. Its screen arrives with its own template; until one is registered at
// "UIs/Popup/DungeonInfoPopup", opening it opens nothing.
class DungeonInfoPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "DungeonInfoPopup";
};

} // namespace Brimhold::UI
