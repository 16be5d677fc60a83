/*
 * Builds one skill row, with its rarity and shard currency converted to enums; the numbers that
 * change by level are in SkillUpgradeData, linked by SkillId.
 */
#include "Core/Table/Data/SkillData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

SkillData SkillData::Read(RowReader& row) {
    SkillData data;
    data._id = row.Int("Id");
    data._name = row.Text("Name");
    data._desc = row.Text("Desc");
    data._rarity = row.Enum<Enums::ERarityType>("Rarity");
    data._spriteImage = row.Text("SpriteImage");
    data._unitPrefab = row.Text("UnitPrefab");
    data._shard = row.Enum<Enums::ECurrencyType>("Shard");
    data._order = row.Int("Order");
    return data;
}

} // namespace Brimhold
