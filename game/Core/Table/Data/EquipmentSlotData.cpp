/*
 * Builds one equipment slot from a table row; both stat columns are integer lists, so a slot can
 * name several stat rows.
 */
#include "Core/Table/Data/EquipmentSlotData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

EquipmentSlotData EquipmentSlotData::Read(RowReader& row) {
    EquipmentSlotData data;
    data._id = row.Int("Id");
    data._type = row.Enum<Enums::EEquipmentSlotType>("Type");
    data._name = row.Text("Name");
    data._mainStat = row.IntList("MainStat");
    data._subStat = row.IntList("SubStat");
    return data;
}

} // namespace Brimhold
