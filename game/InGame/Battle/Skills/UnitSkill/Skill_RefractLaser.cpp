/*
 * Starts a drain beam on the target and, when the row names a sub projectile, fires one homing
 * shot beside it. Both carry the full Damage(), the drain on every tick and the shot on its hit.
 */
#include "InGame/Battle/Skills/UnitSkill/Skill_RefractLaser.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "Core/Table/Data/ProjectileData.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/IBattleAttacker.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include <algorithm>

namespace Brimhold {

namespace {
constexpr float KnockbackForce = 0.0f;
} // namespace

void Skill_RefractLaser::Fire(BattleController& ctx, IBattleAttacker& owner) {
    // The cast needs a live target even though the drain resolves its own; the companion shot
    // flies at this one.
    IBattleTarget* target = LiveTarget(ctx);
    if (!target || !_data.Data()) return;
    const EntitySkillData& row = Row();
    const float d = Damage();
    // SpawnDrain picks its lock by the row's targeting type, so it is not handed the target found
    // above. Intervals of 0 would never tick, hence the 0.01 floor.
    ctx.Zones().SpawnDrain(owner, _data, d, row.Arg4(), KnockbackForce, std::max(0.01f, row.Arg2()),
                           std::max(0.01f, row.Arg3()), CanCritical(), OnHitEffect(), ViewTemplate());
    if (row.SubProjectileId() <= 0) return;
    ProjectileLaunch launch;
    launch.Radius = SplashRadius();
    launch.ProjectileId = row.SubProjectileId();
    launch.Homing = true;
    launch.OnHitEffect = OnHitEffect();
    const ProjectileData* sub = ProjectileRow(row.SubProjectileId());
    ctx.Projectiles().SpawnProjectile(owner, *target, d, CanCritical(), std::move(launch),
                                      sub ? std::string_view(sub->ProjectilePrefab()) : std::string_view());
}

void Skill_RefractLaser::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                     IBattleAttacker& owner) {
    RadialHit(ctx, center, radius, owner, Damage(), 0.0f, false);
}

} // namespace Brimhold
