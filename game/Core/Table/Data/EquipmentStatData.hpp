#pragma once
#include "Common/Enums/EModifierType.hpp"
#include "Common/Enums/ERarityType.hpp"
#include "Common/Enums/EStatType.hpp"
#include <string>

namespace Brimhold {

class RowReader;

// How one stat is rolled on equipment (keyed by the stat number). Keyed by the EStatType number.
class EquipmentStatData {
public:
    int Id() const { return _id; }
    Enums::EStatType StatType() const { return _statType; }
    const std::string& Name() const { return _name; }
    const std::string& Desc() const { return _desc; }
    Enums::ERarityType Condition() const { return _condition; }
    bool IsPercent() const { return _isPercent; }
    Enums::EModifierType ModifierType() const { return _modifierType; }
    int GrowthType() const { return _growthType; }
    float BaseValue() const { return _baseValue; }
    float LevelValue() const { return _levelValue; }
    float RandomMin() const { return _randomMin; }
    float RandomMax() const { return _randomMax; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static EquipmentStatData Read(RowReader& row);

private:
    int _id = 0;
    Enums::EStatType _statType{};
    std::string _name;
    std::string _desc;
    Enums::ERarityType _condition{};
    bool _isPercent = false;
    Enums::EModifierType _modifierType{};
    int _growthType = 0;
    float _baseValue = 0.0f;
    float _levelValue = 0.0f;
    float _randomMin = 0.0f;
    float _randomMax = 0.0f;
};

} // namespace Brimhold
