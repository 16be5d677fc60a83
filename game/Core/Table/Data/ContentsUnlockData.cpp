/*
 * Builds one unlock rule from a table row, asking the reader for each column by name, so a renamed
 * column must be changed here too.
 */
#include "Core/Table/Data/ContentsUnlockData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

ContentsUnlockData ContentsUnlockData::Read(RowReader& row) {
    ContentsUnlockData data;
    data._id = row.Int("Id");
    data._contentsType = row.Enum<Enums::EUnlockType>("ContentsType");
    data._condition = row.Enum<Enums::EContentsCondition>("Condition");
    data._count = row.Int("Count");
    return data;
}

} // namespace Brimhold
