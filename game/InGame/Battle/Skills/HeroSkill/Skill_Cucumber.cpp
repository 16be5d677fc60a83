/*
 * Launches a number of wide projectiles, running the target search anew for each, and deals radial
 * damage with the same knockback value when ApplyEffect is called. The projectile id, knockback
 * and tick interval come from the data row, while width and pierce count are fixed in the class.
 */
#include "InGame/Battle/Skills/HeroSkill/Skill_Cucumber.hpp"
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

void Skill_Cucumber::Fire(BattleController& ctx, IBattleAttacker& owner) {
    for (int i = 0; i < Count(); ++i) {
        FindTarget(ctx, owner);
        IBattleTarget* target = ctx.Resolve(_data.Target);
        // Only this shot is skipped; the next round searches again.
        if (!target) continue;
        ProjectileLaunch launch;
        // Width is the full breadth, so 3.0 gives a radius of 1.5.
        launch.Radius = Width * 0.5f;
        launch.ProjectileId = _data.Data()->ProjectileId();
        launch.Knockback = _data.Data()->Arg2();
        launch.Pierce = PierceCount;
        launch.TickInterval = _data.Data()->Arg3();
        launch.OnHitEffect = OnHitEffect();
        ctx.Projectiles().SpawnProjectile(owner, *target, Damage(), CanCritical(), std::move(launch),
                                          ViewTemplate());
    }
}

void Skill_Cucumber::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                 IBattleAttacker& owner) {
    // Without a data row the damage is still dealt, with no knockback.
    ctx.ApplyRadialDamage(owner, center, radius, Damage(), _data.Data() ? _data.Data()->Arg2() : 0.0f,
                          CanCritical(), OnHitEffect(), false);
}

} // namespace Brimhold
