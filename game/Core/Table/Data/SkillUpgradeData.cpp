/*
 * Reads one skill level and rejects a negative upgrade cost or an interval that is not positive.
 */
#include "Core/Table/Data/SkillUpgradeData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

SkillUpgradeData SkillUpgradeData::Read(RowReader& row) {
    SkillUpgradeData data;
    // Level 5 of skill 12 has the key 1205.
    data._id = row.Int("Id");
    data._skillId = row.Int("SkillId");
    data._level = row.Int("Level");
    data._upgradeCost = row.Int("UpgradeCost");
    data._damageMultiplier = row.Float("DamageMultiplier");
    data._interval = row.Int("Interval");
    data._skillSkillId = row.Int("SkillSkillId");
    if (data._upgradeCost < 0) row.Fail("UpgradeCost", "must be 0 or more");
    // Stricter than the cost check: 0 fails here, and 1 is the smallest interval that passes.
    if (data._interval <= 0) row.Fail("Interval", "must be above 0: it is a divisor");
    return data;
}

} // namespace Brimhold
