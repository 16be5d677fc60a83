#pragma once
#include "Core/Table/Data/ContentsUnlockData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The ContentsUnlockData rows. Keyed by the EUnlockType number of ContentsType.
class ContentsUnlockTable : public Table<ContentsUnlockData, int> {
public:
    std::string_view TypeName() const override { return "ContentsUnlockTable"; }
};

} // namespace Brimhold
