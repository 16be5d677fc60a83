/*
 * Builds one unit dungeon level from a table row, with its enemy, multipliers and reward.
 */
#include "Core/Table/Data/Dungeon_UnitData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

Dungeon_UnitData Dungeon_UnitData::Read(RowReader& row) {
    Dungeon_UnitData data;
    data._id = row.Int("Id");
    data._level = row.Int("Level");
    data._enemyId = row.Int("EnemyId");
    data._atkMultiplier = row.Float("AtkMultiplier");
    data._hpMultiplier = row.Float("HpMultiplier");
    // A whole number, unlike the two multipliers above; fractions would need the field and getter
    // changed to float as well.
    data._atkSpeedMultiplier = row.Int("AtkSpeedMultiplier");
    data._rewardId = row.Enum<Enums::ECurrencyType>("RewardId");
    data._rewardAmount = row.Int("RewardAmount");
    return data;
}

} // namespace Brimhold
