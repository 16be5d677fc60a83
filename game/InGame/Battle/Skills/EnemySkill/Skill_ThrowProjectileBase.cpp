/*
 * Fires one projectile at the target stored in the skill's data, or deals radial damage around a
 * point when ApplyEffect is called.
 */
#include "InGame/Battle/Skills/EnemySkill/Skill_ThrowProjectileBase.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"

namespace Brimhold {

void Skill_ThrowProjectileBase::Fire(BattleController& ctx, IBattleAttacker& owner) {
    IBattleTarget* target = ctx.Resolve(_data.Target);
    // The stored handle may no longer resolve; then no shot is made.
    if (!target) return;
    ProjectileLaunch launch;
    // Without a data row the shot is launched with id 0.
    launch.ProjectileId = _data.Data() ? _data.Data()->ProjectileId() : 0;
    launch.OnHitEffect = OnHitEffect();
    ctx.Projectiles().SpawnProjectile(owner, *target, Damage(), CanCritical(), std::move(launch),
                                      ViewTemplate());
}

void Skill_ThrowProjectileBase::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                            IBattleAttacker& owner) {
    ctx.ApplyRadialDamage(owner, center, radius, Damage(), 0.0f, CanCritical(), OnHitEffect(), false);
}

} // namespace Brimhold
