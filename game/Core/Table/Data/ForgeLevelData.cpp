/*
 * Builds one forge-level row from its columns and rejects a negative upgrade cost, count or
 * duration before handing it back.
 */
#include "Core/Table/Data/ForgeLevelData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

ForgeLevelData ForgeLevelData::Read(RowReader& row) {
    ForgeLevelData data;
    data._id = row.Int("Id");
    // Key of the ForgeWeight_RarityData row this level uses, not a weight itself.
    data._weight_rarity = row.Int("Weight_rarity");
    data._weight_level = row.Int("Weight_level");
    data._upgradeCost = row.Int("UpgradeCost");
    data._upgradeCount = row.Int("UpgradeCount");
    data._upgradeDuration = row.Int("UpgradeDuration");
    if (data._upgradeCost < 0) row.Fail("UpgradeCost", "must be 0 or more");
    if (data._upgradeCount < 0) row.Fail("UpgradeCount", "must be 0 or more");
    if (data._upgradeDuration < 0) row.Fail("UpgradeDuration", "must be 0 or more");
    return data;
}

} // namespace Brimhold
