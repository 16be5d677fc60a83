/*
 * Launches homing projectiles one at a time, each after its own target search. Fire fills in the
 * flight settings and hands them to the projectile system; ApplyEffect deals the skill's damage as
 * a radial hit without knockback.
 */
#include "InGame/Battle/Skills/HeroSkill/Skill_Missle.hpp"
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

void Skill_Missle::Fire(BattleController& ctx, IBattleAttacker& owner) {
    for (int i = 0; i < Count(); ++i) {
        // The search overwrites the record's target, so a random targeting type can send each
        // missile at a different enemy.
        FindTarget(ctx, owner);
        IBattleTarget* target = ctx.Resolve(_data.Target);
        // Only this missile is lost; the next one searches again.
        if (!target || !target->IsTargetable()) continue;
        ProjectileLaunch launch;
        // 0.8 when the on-hit effects include Splash, otherwise 0.
        launch.Radius = SplashRadius();
        launch.ProjectileId = _data.Data()->ProjectileId();
        launch.Homing = true;
        launch.TurnSpeed = TurnSpeed;
        launch.HasLaunchDirection = true;
        launch.LaunchDirection = {0.0f, 1.0f};
        launch.ArmDelay = ArmDelay;
        launch.OnHitEffect = OnHitEffect();
        ctx.Projectiles().SpawnProjectile(owner, *target, Damage(), CanCritical(), std::move(launch),
                                          ViewTemplate());
    }
}

void Skill_Missle::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                               IBattleAttacker& owner) {
    ctx.ApplyRadialDamage(owner, center, radius, Damage(), 0.0f, CanCritical(), OnHitEffect(), false);
}

} // namespace Brimhold
