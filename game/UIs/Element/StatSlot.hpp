#pragma once
#include "Common/Enums/EStatType.hpp"
#include "UIs/UIBase.hpp"
#include <string>

namespace Engine {
class Label;
}

namespace Brimhold::UI {

class Localizer;
class UIButton;

// A stat row of the profile: name, the hero's current value, and its description in a toast on
// a tap.
class StatSlot : public UIBase {
public:
    void Init(Enums::EStatType statType);
    // "12.5%" for a percent stat of 0.125, "3" for a plain 3.0 (at most two decimals).
    static std::string ValueText(float value, bool isPercent);

    void SetParts(Localizer* label, Engine::Label* info, UIButton* body) {
        _LBL_Label = label;
        _LBL_Info = info;
        _BTN_Body = body;
    }
    const std::string& Desc() const { return _desc; }

private:
    Localizer* _LBL_Label = nullptr;
    Engine::Label* _LBL_Info = nullptr;
    UIButton* _BTN_Body = nullptr;
    std::string _desc;
};

} // namespace Brimhold::UI
