/*
 * Builds one dungeon record from a table row, with its entry cost as a currency and an amount.
 */
#include "Core/Table/Data/DungeonData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

DungeonData DungeonData::Read(RowReader& row) {
    DungeonData data;
    data._id = row.Int("Id");
    data._type = row.Enum<Enums::EDungeonType>("Type");
    data._requiredToken = row.Enum<Enums::ECurrencyType>("RequiredToken");
    data._requiredAmount = row.Int("RequiredAmount");
    data._name = row.Text("Name");
    data._description = row.Text("Description");
    data._sprite = row.Text("Sprite");
    data._dungeonId = row.Int("DungeonId");
    // An EUnlockType, not the EContentsCondition that the column of the same name holds in
    // ContentsUnlockData.
    data._condition = row.Enum<Enums::EUnlockType>("Condition");
    return data;
}

} // namespace Brimhold
