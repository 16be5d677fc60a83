#pragma once
#include "Core/Table/Data/GachaWeight_SkillUnitData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The GachaWeight_SkillUnitData rows. Keyed by the level of the dungeon that goes with the draw.
class GachaWeight_SkillUnitTable : public Table<GachaWeight_SkillUnitData, int> {
public:
    std::string_view TypeName() const override { return "GachaWeight_SkillUnitTable"; }
};

} // namespace Brimhold
