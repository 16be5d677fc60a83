/*
 * Drops a zone at the target from the row's values and has each callback deal a share of the
 * damage without knockback.
 */
#include "InGame/Battle/Skills/HeroSkill/Skill_TomatoRain.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"

namespace Brimhold {

void Skill_TomatoRain::Fire(BattleController& ctx, IBattleAttacker& owner) {
    if (!_data.Data()) return;
    const EntitySkillData& row = Row();
    DropAtTarget(ctx, owner, {1.5f, row.Arg2(), static_cast<float>(row.Arg1()), row.Arg3()});
}

void Skill_TomatoRain::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                   IBattleAttacker& owner) {
    // Damage 100 with Arg1 1 and Arg2 5 gives 20 a hit, so five hits add up to 100.
    RadialHit(ctx, center, radius, owner, Damage() * static_cast<float>(Row().Arg1()) / Row().Arg2(), 0.0f,
              true);
}

} // namespace Brimhold
