/*
 * Fires shots that each break into three smaller projectiles where they end. Fire computes the
 * shot's and the split's values once, packs the split into a closure and gives a copy to every
 * shot as its end action. The children get no end action of their own, so the splitting stops
 * after one generation. ApplyEffect deals the plain radial hit at full damage.
 */
#include "InGame/Battle/Skills/UnitSkill/Skill_Typhoon.hpp"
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

void Skill_Typhoon::Fire(BattleController& ctx, IBattleAttacker& owner) {
    const EntitySkillData& row = *_data.Data();
    const float radius = row.Arg2();
    const float d = Damage();
    const bool canCritical = CanCritical();
    const auto* effects = OnHitEffect();
    // The split's values, copied into each shot's end action (in place: nothing allocated).
    const int sub = row.SubProjectileId();
    // A multiplier of 0 or less counts as 1, so an unset Arg4 gives the children the full damage.
    const float splitDamage = (row.Arg4() > 0.0f ? row.Arg4() : 1.0f) * d;
    // Without a radius of its own the split uses half the shot's: 2.0 gives 1.0.
    const float splitRadius = row.Arg3() > 0.0f ? row.Arg3() : radius * 0.5f;
    const ProjectileData* subRow = sub > 0 ? ProjectileRow(sub) : nullptr;
    // A view copies no characters, so the prefab name must stay in place until the last shot has
    // split.
    const std::string_view view = subRow ? std::string_view(subRow->ProjectilePrefab()) : std::string_view();
    // Runs after Fire has returned, so ctx and owner, held by reference, must outlive the shots.
    const auto split = [&ctx, &owner, sub, splitDamage, splitRadius, view, canCritical,
                        effects](Engine::Vec2 at) {
        for (int i = 0; i < SplitCount; ++i) {
            ProjectileLaunch launch;
            launch.Radius = splitRadius;
            launch.ProjectileId = sub;
            launch.OnHitEffect = effects;
            // The headings are 0, 120 and 240 degrees, whatever way the shot was flying.
            ctx.Projectiles().SpawnProjectileDirectional(owner, at,
                                                         AngleToDir(120.0f * static_cast<float>(i)),
                                                         splitDamage, canCritical, std::move(launch), view);
        }
    };
    // Another capture can push the closure over the capacity and stop the build here.
    static_assert(sizeof(split) <= ProjectileEndAction::Capacity, "the split would allocate per shot");
    for (int i = 0; i < Count(); ++i) {
        // The target is searched again for every shot; one without a target is skipped and the
        // others still fly.
        FindTarget(ctx, owner);
        IBattleTarget* target = ctx.Resolve(_data.Target);
        if (!target || !target->IsTargetable()) continue;
        ProjectileLaunch launch;
        launch.Radius = radius;
        launch.ProjectileId = row.ProjectileId();
        launch.OnHitEffect = effects;
        if (sub > 0) launch.OnTerminate = split;
        ctx.Projectiles().SpawnProjectile(owner, *target, d, canCritical, std::move(launch), ViewTemplate());
    }
}

void Skill_Typhoon::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                IBattleAttacker& owner) {
    ctx.ApplyRadialDamage(owner, center, radius, Damage(), 0.0f, CanCritical(), OnHitEffect(), false);
}

} // namespace Brimhold
