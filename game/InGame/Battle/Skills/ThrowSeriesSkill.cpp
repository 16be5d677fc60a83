#include "InGame/Battle/Skills/ThrowSeriesSkill.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/IBattleAttacker.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "InGame/Battle/StatModifier.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include <cmath>

namespace Brimhold {

namespace {
// One throw of the series, then the next one ThrowTerm later; the series runs to its end.
void ThrowNext(SkillBase& skill, BattleController& ctx, IBattleAttacker& owner, float damage, int left,
               float term, float knockback, const std::function<bool()>& findTarget,
               const std::function<void(IBattleTarget&, float)>& spawn) {
    if (left <= 0) return;
    if (findTarget()) {
        if (IBattleTarget* target = ctx.Resolve(skill.Record().Target)) spawn(*target, damage);
    }
    ctx.Series().After(term, [&skill, &ctx, &owner, damage, left, term, knockback, findTarget, spawn] {
        ThrowNext(skill, ctx, owner, damage, left - 1, term, knockback, findTarget, spawn);
    });
}
} // namespace

void ThrowSeriesSkill::Fire(BattleController& ctx, IBattleAttacker& owner) {
    const float damage = Damage(); // taken once, at the series' start
    const auto findTarget = [this, &ctx, &owner] {
        FindTarget(ctx, owner);
        const IBattleTarget* target = ctx.Resolve(_data.Target);
        return target && target->IsTargetable();
    };
    const auto spawn = [this, &ctx, &owner](IBattleTarget& target, float d) {
        ProjectileLaunch launch;
        launch.ProjectileId = _data.Data()->ProjectileId();
        launch.Knockback = KnockbackForce;
        launch.OnHitEffect = OnHitEffect();
        ctx.Projectiles().SpawnProjectile(owner, target, d, CanCritical(), std::move(launch), ViewTemplate());
    };
    ThrowNext(*this, ctx, owner, damage, Count(), ThrowTerm, KnockbackForce, findTarget, spawn);
}

void ThrowSeriesSkill::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                   IBattleAttacker& owner) {
    ctx.ApplyRadialDamage(owner, center, radius, Damage(), KnockbackForce, CanCritical(), OnHitEffect(),
                          false);
}

} // namespace Brimhold
