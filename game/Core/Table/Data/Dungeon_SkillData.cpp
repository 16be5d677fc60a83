/*
 * Builds one skill dungeon level from a table row and checks the enemy count before handing it
 * out.
 */
#include "Core/Table/Data/Dungeon_SkillData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

Dungeon_SkillData Dungeon_SkillData::Read(RowReader& row) {
    Dungeon_SkillData data;
    data._id = row.Int("Id");
    data._level = row.Int("Level");
    data._enemyId = row.Int("EnemyId");
    data._enemyCount = row.Int("EnemyCount");
    data._hpMultiplier = row.Float("HpMultiplier");
    data._rewardId = row.Enum<Enums::ECurrencyType>("RewardId");
    data._rewardAmount = row.Int("RewardAmount");
    // Zero is accepted, so a level without enemies loads; -1 is refused.
    if (data._enemyCount < 0) row.Fail("EnemyCount", "must be 0 or more");
    return data;
}

} // namespace Brimhold
