/*
 * Builds one equipment item from a table row and checks its price.
 */
#include "Core/Table/Data/EquipmentData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

EquipmentData EquipmentData::Read(RowReader& row) {
    EquipmentData data;
    data._id = row.Int("Id");
    data._name = row.Text("Name");
    data._slotType = row.Enum<Enums::EEquipmentSlotType>("SlotType");
    data._rarity = row.Enum<Enums::ERarityType>("Rarity");
    data._price = row.Int("Price");
    data._sprite = row.Text("Sprite");
    // A price of 0 is valid, so an item without a cost still loads; -1 is refused.
    if (data._price < 0) row.Fail("Price", "must be 0 or more");
    return data;
}

} // namespace Brimhold
