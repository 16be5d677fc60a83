#pragma once
#include "Core/Table/Data/SkillData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The SkillData rows. Keyed by the skill id; listed by scanning DataList.
class SkillTable : public Table<SkillData, int> {
public:
    std::string_view TypeName() const override { return "SkillTable"; }
};

} // namespace Brimhold
