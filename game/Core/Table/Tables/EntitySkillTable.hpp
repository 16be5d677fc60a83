#pragma once
#include "Core/Table/Data/EntitySkillData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The EntitySkillData rows. Keyed by the attack id, which also picks the attack's behaviour.
class EntitySkillTable : public Table<EntitySkillData, int> {
public:
    std::string_view TypeName() const override { return "EntitySkillTable"; }
};

} // namespace Brimhold
