/*
 * Loads the rarity weights for one draw level, with the list capped at seven entries.
 */
#include "Core/Table/Data/GachaWeight_SkillUnitData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"
#include <string>

namespace Brimhold {

GachaWeight_SkillUnitData GachaWeight_SkillUnitData::Read(RowReader& row) {
    GachaWeight_SkillUnitData data;
    data._id = row.Int("Id");
    data._rateList = row.IntList("RateList");
    // Seven weights cover rarities 0 to 6; a list of three passes and covers just 0 to 2.
    if (data._rateList.size() > 7)
        row.Fail("RateList",
                 "has " + std::to_string(data._rateList.size()) + " weights, but there are only 7 rarities");
    return data;
}

} // namespace Brimhold
