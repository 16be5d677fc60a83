#pragma once
#include "Core/Table/Data/SkillUpgradeData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The SkillUpgradeData rows. Keyed by skill id x 100 + level.
class SkillUpgradeTable : public Table<SkillUpgradeData, int> {
public:
    std::string_view TypeName() const override { return "SkillUpgradeTable"; }
};

} // namespace Brimhold
