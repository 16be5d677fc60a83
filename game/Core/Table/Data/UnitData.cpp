/*
 * Builds one unit row from its columns; the numbers that change by level are in UnitUpgradeData.
 */
#include "Core/Table/Data/UnitData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

UnitData UnitData::Read(RowReader& row) {
    UnitData data;
    data._id = row.Int("Id");
    data._name = row.Text("Name");
    data._desc = row.Text("Desc");
    data._rarity = row.Enum<Enums::ERarityType>("Rarity");
    // Kept as text, unlike Rarity and Shard, which become enums on reading.
    data._targetType = row.Text("TargetType");
    data._spriteImage = row.Text("SpriteImage");
    data._unitPrefab = row.Text("UnitPrefab");
    data._shard = row.Enum<Enums::ECurrencyType>("Shard");
    return data;
}

} // namespace Brimhold
