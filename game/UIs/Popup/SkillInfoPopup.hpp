#pragma once
#include "UIs/Popup/UIPopup.hpp"

namespace Brimhold::UI {

// The popup of one skill in detail. Its screen arrives with its own template; until one is registered at
// "UIs/Popup/SkillInfoPopup", opening it opens nothing.
class SkillInfoPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "SkillInfoPopup";
};

} // namespace Brimhold::UI
