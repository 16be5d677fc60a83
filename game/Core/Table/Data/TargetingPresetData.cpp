/*
 * Reads the scoring weights of one targeting type into a preset.
 */
#include "Core/Table/Data/TargetingPresetData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

TargetingPresetData TargetingPresetData::Read(RowReader& row) {
    TargetingPresetData data;
    // BattleContentRules::CheckAttacks looks presets up by this number, and needs one for each
    // targeting type in use except Hero.
    data._id = row.Int("Id");
    data._tier = row.Int("Tier");
    data._proximity = row.Float("Proximity");
    data._finishability = row.Float("Finishability");
    data._sticky = row.Float("Sticky");
    data._overkill = row.Float("Overkill");
    data._random = row.Int("Random");
    data._cluster = row.Int("Cluster");
    data._age = row.Float("Age");
    return data;
}

} // namespace Brimhold
