#pragma once
#include "Core/Table/Data/DungeonData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The DungeonData rows. Keyed by the EDungeonType number.
class DungeonTable : public Table<DungeonData, int> {
public:
    std::string_view TypeName() const override { return "DungeonTable"; }
};

} // namespace Brimhold
