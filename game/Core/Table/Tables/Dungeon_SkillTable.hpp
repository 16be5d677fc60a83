#pragma once
#include "Core/Table/Data/Dungeon_SkillData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The Dungeon_SkillData rows. Keyed by the skill dungeon config's Id + level.
class Dungeon_SkillTable : public Table<Dungeon_SkillData, int> {
public:
    std::string_view TypeName() const override { return "Dungeon_SkillTable"; }
};

} // namespace Brimhold
