/*
 * Asks the base class for a drop at the target using fixed values and Arg2, and turns the zone
 * callback into one radial hit.
 */
#include "InGame/Battle/Skills/HeroSkill/Skill_DropRefrigerator.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"

namespace Brimhold {

void Skill_DropRefrigerator::Fire(BattleController& ctx, IBattleAttacker& owner) {
    if (!_data.Data()) return;
    const EntitySkillData& row = Row();
    DropAtTarget(ctx, owner, {1.0f, 0.0f, 1.0f, row.Arg2()});
}

void Skill_DropRefrigerator::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                         IBattleAttacker& owner) {
    // The push is 0.5, a third of the duck's 1.5.
    RadialHit(ctx, center, radius, owner, Damage(), 0.5f, false);
}

} // namespace Brimhold
