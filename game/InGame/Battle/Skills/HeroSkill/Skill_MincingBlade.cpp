/*
 * Drops a zone at the target from three row values and answers each callback with a radial hit.
 */
#include "InGame/Battle/Skills/HeroSkill/Skill_MincingBlade.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"

namespace Brimhold {

void Skill_MincingBlade::Fire(BattleController& ctx, IBattleAttacker& owner) {
    if (!_data.Data()) return;
    const EntitySkillData& row = Row();
    DropAtTarget(ctx, owner, {1.5f, row.Arg2(), row.Arg3(), row.Arg4()});
}

void Skill_MincingBlade::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                     IBattleAttacker& owner) {
    // With zero force the hit itself doesn't push enemies out of the area, so later cuts can still
    // reach them.
    RadialHit(ctx, center, radius, owner, Damage(), 0.0f, false);
}

} // namespace Brimhold
