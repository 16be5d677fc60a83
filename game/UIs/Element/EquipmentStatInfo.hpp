#pragma once
#include "Models/RuntimeData/StatEntry.hpp"
#include "UIs/UIBase.hpp"
#include <string>

namespace Engine {
class Image;
class Label;
} // namespace Engine

namespace Brimhold::UI {

class Localizer;

// One stat line of an item: its name, its value as shown and an arrow for better or worse.
class EquipmentStatInfo : public UIBase {
public:
    Localizer* LBL_Label = nullptr;
    Engine::Label* LBL_Value = nullptr;
    Engine::Image* IMG_Arrow = nullptr;

    // sign > 0: better than the compared item, < 0: worse, 0: no arrow.
    void SetData(const StatEntry& stat, int sign);
    // The value text: "0.##" for attack speed, else rounded as a percent or a plain number.
    static std::string ValueText(const StatEntry& stat);
};

} // namespace Brimhold::UI
