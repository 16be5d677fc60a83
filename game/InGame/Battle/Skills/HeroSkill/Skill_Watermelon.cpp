/*
 * Hands the drop's settings, three of them from the row, to the base class and answers each
 * callback with a radial hit.
 */
#include "InGame/Battle/Skills/HeroSkill/Skill_Watermelon.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"

namespace Brimhold {

void Skill_Watermelon::Fire(BattleController& ctx, IBattleAttacker& owner) {
    if (!_data.Data()) return;
    const EntitySkillData& row = Row();
    DropAtTarget(ctx, owner, {1.0f, row.Arg2(), row.Arg3(), row.Arg4()});
}

void Skill_Watermelon::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                   IBattleAttacker& owner) {
    // The push of 1.5 goes with each call, so repeated hits keep moving enemies.
    RadialHit(ctx, center, radius, owner, Damage(), 1.5f, false);
}

} // namespace Brimhold
