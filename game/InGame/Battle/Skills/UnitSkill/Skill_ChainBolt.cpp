/*
 * Launches homing bolts that each carry a bounce count and range from the skill row, and deals the
 * skill's radial damage when ApplyEffect is called. Every launch in Fire runs FindTarget and then
 * resolves the record's target, so a volley is not tied to the target the first bolt had. Count()
 * bolts use the main projectile, then one more may follow with the sub projectile.
 */
#include "InGame/Battle/Skills/UnitSkill/Skill_ChainBolt.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "Core/Table/Data/ProjectileData.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/IBattleAttacker.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "InGame/Battle/StatModifier.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include <cmath>

namespace Brimhold {

void Skill_ChainBolt::Fire(BattleController& ctx, IBattleAttacker& owner) {
    // Rounded rather than truncated, so a stored 1.9999 gives 2 bounces; a negative value becomes
    // 0.
    const int bounces = std::max(0, static_cast<int>(std::nearbyint(_data.Data()->Arg2())));
    const auto bolt = [&](int projectileId, std::string_view view) {
        FindTarget(ctx, owner);
        IBattleTarget* target = ctx.Resolve(_data.Target);
        // Only this bolt is given up; the loop still tries the rest.
        if (!target || !target->IsTargetable()) return;
        ProjectileLaunch launch;
        launch.Radius = SplashRadius();
        launch.ProjectileId = projectileId;
        launch.Homing = true;
        launch.BounceCount = bounces;
        launch.BounceRange = _data.Data()->Arg3();
        launch.OnHitEffect = OnHitEffect();
        ctx.Projectiles().SpawnProjectile(owner, *target, Damage(), CanCritical(), std::move(launch), view);
    };
    for (int i = 0; i < Count(); ++i) bolt(_data.Data()->ProjectileId(), ViewTemplate());
    if (const int sub = _data.Data()->SubProjectileId(); sub > 0) {
        const ProjectileData* row = ProjectileRow(sub);
        // The sub bolt launches even when its row is absent, with an empty view name.
        bolt(sub, row ? std::string_view(row->ProjectilePrefab()) : std::string_view());
    }
}

void Skill_ChainBolt::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                  IBattleAttacker& owner) {
    ctx.ApplyRadialDamage(owner, center, radius, Damage(), 0.0f, CanCritical(), OnHitEffect(), false);
}

} // namespace Brimhold
