/*
 * Turns one table row into a rarity and its cost, with the rarity parsed as an enum.
 */
#include "Core/Table/Data/EquipmentCostData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

EquipmentCostData EquipmentCostData::Read(RowReader& row) {
    EquipmentCostData data;
    data._id = row.Int("Id");
    data._equipmentRarity = row.Enum<Enums::ERarityType>("EquipmentRarity");
    data._equipmentCost = row.Int("EquipmentCost");
    return data;
}

} // namespace Brimhold
