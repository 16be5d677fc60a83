/*
 * Throws a volley of homing projectiles, the first at the record's target and the rest at random
 * ones. Fire relies on a search made earlier and doesn't repeat it; the row's Arg2 sets the push
 * both for the projectiles and for ApplyEffect.
 */
#include "InGame/Battle/Skills/HeroSkill/Skill_ThrowSeed.hpp"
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

void Skill_ThrowSeed::Fire(BattleController& ctx, IBattleAttacker& owner) {
    IBattleTarget* first = ctx.Resolve(_data.Target);
    // Without a usable first target the whole volley is dropped, because it's also the fallback
    // for the later seeds.
    if (!first || !first->IsTargetable()) return;
    for (int i = 0; i < Count(); ++i) {
        IBattleTarget* target = first;
        if (i > 0) {
            // If this pick fails or can't be targeted, the seed goes at the first target, so a
            // count of 3 still sends three seeds.
            IBattleTarget* random = ctx.ResolveTarget(Enums::ETargetingType::Random, owner, _data);
            if (random && random->IsTargetable()) target = random;
        }
        ProjectileLaunch launch;
        launch.Radius = SplashRadius();
        launch.ProjectileId = _data.Data()->ProjectileId();
        launch.Knockback = _data.Data()->Arg2();
        launch.Homing = true;
        launch.OvershootDuration = OvershootDuration;
        launch.Retarget = false;
        launch.OnHitEffect = OnHitEffect();
        ctx.Projectiles().SpawnProjectile(owner, *target, Damage(), CanCritical(), std::move(launch),
                                          ViewTemplate());
    }
}

void Skill_ThrowSeed::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                  IBattleAttacker& owner) {
    // A record without data still hits, with no push.
    ctx.ApplyRadialDamage(owner, center, radius, Damage(), _data.Data() ? _data.Data()->Arg2() : 0.0f,
                          CanCritical(), OnHitEffect(), false);
}

} // namespace Brimhold
