#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Brimhold::UI {

// The popup of the dungeon list. Its screen arrives with its own template; until one is registered at
// "UIs/Popup/DungeonListPopup", opening it opens nothing.
class DungeonListPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "DungeonListPopup";
};

} // namespace Brimhold::UI
