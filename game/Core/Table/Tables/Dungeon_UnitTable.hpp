#pragma once
#include "Core/Table/Data/Dungeon_UnitData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The Dungeon_UnitData rows. Keyed by the unit dungeon config's Id + level.
class Dungeon_UnitTable : public Table<Dungeon_UnitData, int> {
public:
    std::string_view TypeName() const override { return "Dungeon_UnitTable"; }
};

} // namespace Brimhold
