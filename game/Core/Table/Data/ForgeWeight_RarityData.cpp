/*
 * Reads one row of rarity weights and refuses a list with more entries than there are rarities.
 */
#include "Core/Table/Data/ForgeWeight_RarityData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"
#include <string>

namespace Brimhold {

ForgeWeight_RarityData ForgeWeight_RarityData::Read(RowReader& row) {
    ForgeWeight_RarityData data;
    data._id = row.Int("Id");
    data._rateList = row.IntList("RateList");
    // An eighth entry would have no rarity to belong to; shorter lists, even empty ones, pass.
    if (data._rateList.size() > 7)
        row.Fail("RateList",
                 "has " + std::to_string(data._rateList.size()) + " weights, but there are only 7 rarities");
    return data;
}

} // namespace Brimhold
