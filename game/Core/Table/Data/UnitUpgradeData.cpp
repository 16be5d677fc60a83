/*
 * Reads one unit level and rejects a negative cost or range, or an interval of 0 or less.
 */
#include "Core/Table/Data/UnitUpgradeData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

UnitUpgradeData UnitUpgradeData::Read(RowReader& row) {
    UnitUpgradeData data;
    // Levels have to stay below 100 for keys to be unique: unit 7 at level 100 would share 800
    // with unit 8 at level 0.
    data._id = row.Int("Id");
    data._unitId = row.Int("UnitId");
    data._level = row.Int("Level");
    data._upgradeCost = row.Int("UpgradeCost");
    data._damageMultiplier = row.Float("DamageMultiplier");
    data._range = row.Float("Range");
    data._interval = row.Int("Interval");
    data._unitSkillId = row.Int("UnitSkillId");
    if (data._upgradeCost < 0) row.Fail("UpgradeCost", "must be 0 or more");
    if (data._range < 0) row.Fail("Range", "must be 0 or more");
    if (data._interval <= 0) row.Fail("Interval", "must be above 0: it is a divisor");
    return data;
}

} // namespace Brimhold
