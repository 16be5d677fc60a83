/*
 * Reads the item-level range of one forge level and accepts it only when the mode lies inside that
 * range.
 */
#include "Core/Table/Data/ForgeWeight_LevelData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

ForgeWeight_LevelData ForgeWeight_LevelData::Read(RowReader& row) {
    ForgeWeight_LevelData data;
    data._id = row.Int("Id");
    data._forgeLevel = row.Int("ForgeLevel");
    data._minLevel = row.Int("MinLevel");
    data._maxLevel = row.Int("MaxLevel");
    data._modeLevel = row.Int("ModeLevel");
    // Both ends are inclusive, so 5, 5, 5 passes. The two tests together also rule out a MinLevel
    // above MaxLevel.
    if (data._minLevel > data._modeLevel || data._modeLevel > data._maxLevel)
        row.Fail("ModeLevel", "MinLevel <= ModeLevel <= MaxLevel must hold for the triangular draw");
    return data;
}

} // namespace Brimhold
