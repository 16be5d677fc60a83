/*
 * Sends homing drones at randomly chosen targets and has each one set off a radial blast where it
 * ends. Fire works out damage, critical rule and effects once, so the direct hit and the later
 * blast both use the values of the moment of casting.
 */
#include "InGame/Battle/Skills/UnitSkill/Skill_Drone.hpp"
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

void Skill_Drone::Fire(BattleController& ctx, IBattleAttacker& owner) {
    const EntitySkillData& row = *_data.Data();
    // Arg2 multiplies the count and is at least 1: Count() 2 with Arg2 3 sends 6 drones.
    const int drones = Count() * std::max(1, static_cast<int>(std::nearbyint(row.Arg2())));
    const float blastRadius = row.Arg3();
    const float multiplier = row.Arg4() > 0.0f ? row.Arg4() : 1.0f;
    const float d = Damage();
    const bool canCritical = CanCritical();
    const auto* effects = OnHitEffect();
    // The closure is kept by the projectile after Fire returns. It refers to ctx and owner, so
    // both must outlive the drones; the rest is copied.
    const auto blast = [&ctx, &owner, blastRadius, multiplier, d, canCritical, effects](Engine::Vec2 at) {
        ctx.ApplyRadialDamage(owner, at, blastRadius, multiplier * d, 0.0f, canCritical, effects, false);
    };
    static_assert(sizeof(blast) <= ProjectileEndAction::Capacity, "the blast would allocate per drone");
    for (int i = 0; i < drones; ++i) {
        // Resolved per drone; nothing here stops two drones from sharing a target.
        IBattleTarget* target = ctx.ResolveTarget(Enums::ETargetingType::Random, owner, _data);
        if (!target || !target->IsTargetable()) continue;
        ProjectileLaunch launch;
        launch.ProjectileId = row.ProjectileId();
        launch.Homing = true;
        launch.OnHitEffect = effects;
        // Without a positive radius a drone has only its direct hit.
        if (blastRadius > 0.0f) launch.OnTerminate = blast;
        ctx.Projectiles().SpawnProjectile(owner, *target, d, canCritical, std::move(launch), ViewTemplate());
    }
}

void Skill_Drone::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                              IBattleAttacker& owner) {
    ctx.ApplyRadialDamage(owner, center, radius, Damage(), 0.0f, CanCritical(), OnHitEffect(), false);
}

} // namespace Brimhold
