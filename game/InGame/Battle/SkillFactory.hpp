#pragma once
#include <memory>

namespace Brimhold {

class RuntimeEntitySkillData;
class SkillBase;

// The behaviour class of an attack record by its entity skill id. Ids without a class of their
// own (enemy attacks among them, and the zone and beam skills until they exist) get the default
// projectile behaviour, so it never returns nothing.
class SkillFactory {
public:
    static std::shared_ptr<SkillBase> Create(RuntimeEntitySkillData& skill);
};

} // namespace Brimhold
