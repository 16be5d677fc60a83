/*
 * Reads one level of a research node; NodeId and Level tell which node and step the cost, duration
 * and effect belong to.
 */
#include "Core/Table/Data/ResearchUpgradeData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

ResearchUpgradeData ResearchUpgradeData::Read(RowReader& row) {
    ResearchUpgradeData data;
    data._id = row.Int("Id");
    data._nodeId = row.Int("NodeId");
    data._level = row.Int("Level");
    data._upgradeCost = row.Int("UpgradeCost");
    data._upgradeDuration = row.Int("UpgradeDuration");
    data._effectValue = row.Float("EffectValue");
    return data;
}

} // namespace Brimhold
