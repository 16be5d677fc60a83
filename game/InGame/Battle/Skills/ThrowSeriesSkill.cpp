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

void ThrowSeriesSkill::Fire(BattleController& ctx, IBattleAttacker& owner) {
    ThrowNext(ctx, owner, Damage(), Count()); // the damage is taken once, at the series' start
}

// One throw of the series, then the next one ThrowTerm later; the series runs to its end. The
// scheduled step carries only references and two values, so it stays in place.
void ThrowSeriesSkill::ThrowNext(BattleController& ctx, IBattleAttacker& owner, float damage, int left) {
    if (left <= 0) return;
    if (HasThrowTarget(ctx, owner)) {
        if (IBattleTarget* target = ctx.Resolve(_data.Target)) Throw(ctx, owner, *target, damage);
    }
    ctx.Series().After(ThrowTerm,
                       [this, &ctx, &owner, damage, left] { ThrowNext(ctx, owner, damage, left - 1); });
}

bool ThrowSeriesSkill::HasThrowTarget(BattleController& ctx, IBattleAttacker& owner) {
    FindTarget(ctx, owner);
    const IBattleTarget* target = ctx.Resolve(_data.Target);
    return target && target->IsTargetable();
}

void ThrowSeriesSkill::Throw(BattleController& ctx, IBattleAttacker& owner, IBattleTarget& target,
                             float damage) {
    ProjectileLaunch launch;
    launch.ProjectileId = _data.Data()->ProjectileId();
    launch.Knockback = KnockbackForce;
    launch.OnHitEffect = OnHitEffect();
    ctx.Projectiles().SpawnProjectile(owner, target, damage, CanCritical(), std::move(launch),
                                      ViewTemplate());
}

void ThrowSeriesSkill::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                   IBattleAttacker& owner) {
    ctx.ApplyRadialDamage(owner, center, radius, Damage(), KnockbackForce, CanCritical(), OnHitEffect(),
                          false);
}

} // namespace Brimhold
