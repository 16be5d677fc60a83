/*
 * Throws a homing weapon at the record's target and rolls for extra throws. Fire decides how many
 * throws there are and when; Shoot makes each one and rolls its instant kill and stun separately.
 * The colour suffix is picked once per attack, so a delayed throw keeps it even if the weapon
 * changes in between.
 */
#include "InGame/Battle/Skills/HeroSkill/Skill_ThrowWeapon.hpp"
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

using Enums::EStatType;

namespace {
// Kept at file scope because the launch carries only its address, which must stay valid while the
// projectile flies.
const std::vector<Enums::EEffect> StunEffect{Enums::EEffect::Stun};
} // namespace

// Each return is a string literal, so the view stays valid when a delayed throw captures it.
std::string_view Skill_ThrowWeapon::ColourSuffix() {
    int instanceId = -1;
    if (!SystemRegistry::Get<LoadoutSystem>().TryGet(Enums::EEquipmentSlotType::Weapon, instanceId))
        return "Green";
    const auto item = SystemRegistry::Get<EquipmentSystem>().Get(instanceId);
    if (!item) return "Green";
    // The last digit of the item id picks the colour: 1042 ends in 2 and gives Yellow.
    switch (item->Id() % 10) {
    case 1: return "Red";
    case 2: return "Yellow";
    default: return "Green"; // no colour is defined past 2: the first one serves
    }
}

void Skill_ThrowWeapon::Fire(BattleController& ctx, IBattleAttacker& owner) {
    const std::string_view suffix = ColourSuffix();
    if (IBattleTarget* target = ctx.Resolve(_data.Target)) Shoot(ctx, owner, *target, suffix);
    StatModifier& stats = owner.Modifier();
    if (RandomUtil::GetResult(stats.GetStat(EStatType::DoubleAttackChance))) {
        // The second throw goes at the record's target of that moment.
        ctx.Series().After(DoubleAttackDelay, [this, &ctx, &owner, suffix] {
            // Resolved again here because the target may be gone after the delay; then this throw
            // is skipped.
            if (IBattleTarget* later = ctx.Resolve(_data.Target)) Shoot(ctx, owner, *later, suffix);
        });
    }
    // Rolled apart from the double attack, so both can happen: with a count of 2.7 that makes one
    // throw now, two random ones now and one 0.1 s later.
    if (RandomUtil::GetResult(stats.GetStat(EStatType::MultiAttackChance))) {
        const int extra = static_cast<int>(std::floor(stats.GetStat(EStatType::MultiAttackCount)));
        for (int i = 0; i < extra; ++i)
            if (IBattleTarget* random = ctx.ResolveTarget(Enums::ETargetingType::Random, owner, _data))
                Shoot(ctx, owner, *random, suffix);
    }
}

void Skill_ThrowWeapon::Shoot(BattleController& ctx, IBattleAttacker& owner, IBattleTarget& target,
                              std::string_view suffix) {
    StatModifier& stats = owner.Modifier();
    const bool instantKill = RandomUtil::GetResult(stats.GetStat(EStatType::InstantKillChance));
    const bool stun = RandomUtil::GetResult(stats.GetStat(EStatType::StunChance));
    ProjectileLaunch launch;
    launch.Radius = Radius;
    launch.ProjectileId = _data.Data() ? _data.Data()->ProjectileId() : 0;
    launch.Knockback = KnockbackForce;
    launch.IsInstantKill = instantKill;
    launch.Homing = true;
    launch.OnHitEffect = stun ? &StunEffect : nullptr;
    launch.Retarget = false;
    ctx.Projectiles().SpawnProjectile(owner, target, Damage(), CanCritical(), std::move(launch),
                                      ViewTemplate(), suffix);
}

void Skill_ThrowWeapon::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                    IBattleAttacker& owner) {
    // No effects are passed, so this hit doesn't carry the stun that Shoot can roll.
    ctx.ApplyRadialDamage(owner, center, radius, Damage(), KnockbackForce, CanCritical(), nullptr, false);
}

} // namespace Brimhold
