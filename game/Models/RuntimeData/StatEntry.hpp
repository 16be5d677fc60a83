#pragma once
#include "Common/Enums/EModifierType.hpp"
#include "Common/Enums/EStatType.hpp"

namespace Brimhold {

// One rolled stat of an equipment item, as saved with the item.
struct StatEntry {
    Enums::EStatType StatType = Enums::EStatType::AttackDamage;
    float Value = 0.0f;
    Enums::EModifierType ModifierType = Enums::EModifierType::Add;
    bool IsPercent = false;

    StatEntry() = default;
    StatEntry(Enums::EStatType statType, float value, Enums::EModifierType modifierType, bool isPercent)
        : StatType(statType), Value(value), ModifierType(modifierType), IsPercent(isPercent) {}

    bool operator==(const StatEntry&) const = default;
};

} // namespace Brimhold
