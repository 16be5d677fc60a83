/*
 * Builds one rarity row, converting the Rarity column to its enum and rejecting a negative stat
 * count.
 */
#include "Core/Table/Data/RarityData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

RarityData RarityData::Read(RowReader& row) {
    RarityData data;
    data._id = row.Int("Id");
    data._rarity = row.Enum<Enums::ERarityType>("Rarity");
    data._rarityValue = row.Float("RarityValue");
    data._maxStatCount = row.Int("MaxStatCount");
    data._statChance = row.Float("StatChance");
    data._name = row.Text("Name");
    data._colorCode = row.Text("ColorCode");
    // Zero is accepted, which gives a rarity without sub-stat tries.
    if (data._maxStatCount < 0) row.Fail("MaxStatCount", "must be 0 or more");
    return data;
}

} // namespace Brimhold
