/*
 * Passes the row's Arg2 and fixed values to the base class's drop at the target; ApplyEffect deals
 * a radial hit with knockback 1.5.
 */
#include "InGame/Battle/Skills/HeroSkill/Skill_DropDuck.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"

namespace Brimhold {

void Skill_DropDuck::Fire(BattleController& ctx, IBattleAttacker& owner) {
    // Row() is read below, so a record without data drops nothing.
    if (!_data.Data()) return;
    const EntitySkillData& row = Row();
    DropAtTarget(ctx, owner, {1.0f, 0.0f, 1.0f, row.Arg2()});
}

void Skill_DropDuck::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                 IBattleAttacker& owner) {
    RadialHit(ctx, center, radius, owner, Damage(), 1.5f, false);
}

} // namespace Brimhold
