#pragma once
#include "Common/Enums/EStatType.hpp"
#include "UIs/UIBase.hpp"
#include <string>

namespace Engine {
class Label;
}

namespace Brimhold::UI {

class Localizer;

// One hero stat by name and value, read when enabled (it does not follow later changes). Percent
// stats show their plain value too.
class StatDispatcher : public UIBase {
public:
    // "0.##": at most two decimals, trailing zeros dropped.
    static std::string FormatValue(float value);

    void SetParts(Enums::EStatType stat, Localizer* label, Engine::Label* value) {
        _stat = stat;
        _LBL_Label = label;
        _LBL_Value = value;
    }

protected:
    void OnEnable() override;

private:
    Enums::EStatType _stat = Enums::EStatType::AttackDamage;
    Localizer* _LBL_Label = nullptr;
    Engine::Label* _LBL_Value = nullptr;
};

} // namespace Brimhold::UI
