/*
 * Builds one equipment stat from a table row, with its base, level and random values read as
 * floats.
 */
#include "Core/Table/Data/EquipmentStatData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

EquipmentStatData EquipmentStatData::Read(RowReader& row) {
    EquipmentStatData data;
    data._id = row.Int("Id");
    data._statType = row.Enum<Enums::EStatType>("StatType");
    data._name = row.Text("Name");
    data._desc = row.Text("Desc");
    // This condition is a rarity, unlike the columns of the same name in DungeonData and
    // ContentsUnlockData, which use other enums.
    data._condition = row.Enum<Enums::ERarityType>("Condition");
    data._isPercent = row.Bool("IsPercent");
    data._modifierType = row.Enum<Enums::EModifierType>("ModifierType");
    data._growthType = row.IntExpecting("GrowthType", 0, 2);
    data._baseValue = row.Float("BaseValue");
    data._levelValue = row.Float("LevelValue");
    data._randomMin = row.Float("RandomMin");
    data._randomMax = row.Float("RandomMax");
    return data;
}

} // namespace Brimhold
