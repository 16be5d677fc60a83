/*
 * Fires a burst of piercing projectiles, choosing a target for each shot separately. Fire doesn't
 * read the target that HasTarget stored in the record; ApplyEffect deals the skill's damage as a
 * radial hit without knockback.
 */
#include "InGame/Battle/Skills/PierceShotSkill.hpp"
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

void PierceShotSkill::Fire(BattleController& ctx, IBattleAttacker& owner) {
    const auto first = _data.Data() ? _data.Data()->TargetType() : Enums::ETargetingType::Nearest;
    // With a count of 3, one shot follows the row's targeting type and two go at random targets.
    for (int i = 0; i < Count(); ++i) {
        // The record's target stays as it is: these shots pick their own.
        IBattleTarget* target =
            ctx.ResolveTarget(i == 0 ? first : Enums::ETargetingType::Random, owner, _data);
        // A shot without a usable target is left out and the loop goes on, since the next pick can
        // succeed.
        if (!target || !target->IsTargetable()) continue;
        ProjectileLaunch launch;
        // The launch takes a radius, so the width of 0.5 becomes 0.25.
        launch.Radius = Width * 0.5f;
        launch.ProjectileId = _data.Data()->ProjectileId();
        launch.Pierce = PierceCount;
        launch.OnHitEffect = OnHitEffect();
        ctx.Projectiles().SpawnProjectile(owner, *target, Damage(), CanCritical(), std::move(launch),
                                          ViewTemplate());
    }
}

void PierceShotSkill::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                  IBattleAttacker& owner) {
    ctx.ApplyRadialDamage(owner, center, radius, Damage(), 0.0f, CanCritical(), OnHitEffect(), false);
}

} // namespace Brimhold
