/*
 * Hands the attack record to SkillFactory, keeping the factory's header out of SkillSystem.hpp.
 */
#include "Core/@System/SkillSystem.hpp"
#include "InGame/Battle/SkillFactory.hpp"

namespace Brimhold {

std::shared_ptr<SkillBase> SkillSystem::GetSkillInstance(RuntimeEntitySkillData& skill) {
    return SkillFactory::Create(skill);
}

} // namespace Brimhold
