/*
 * Spawns a ring of zones that follow the owner and circle it. Fire sets timing, size and starting
 * angles, and ApplyEffectPeriodic deals the damage on the zones' ticks.
 */
#include "InGame/Battle/Skills/HeroSkill/Skill_FishcakeTop.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/IBattleAttacker.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include <algorithm>

namespace Brimhold {

namespace {
constexpr float OrbitRadius = 1.75f;
constexpr float SpinDegrees = 720.0f;
constexpr float KnockbackForce = 0.0f;
} // namespace

void Skill_FishcakeTop::Fire(BattleController& ctx, IBattleAttacker& owner) {
    if (!_data.Data()) return;
    // Duration is a divisor below; the floor of 0.01 rules out zero and negative values.
    const float duration = std::max(0.01f, Row().Arg2());
    const float tick = std::max(0.01f, Row().Arg3());
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        ZoneMotion motion;
        motion.FollowOwner = true;
        motion.OrbitRadius = OrbitRadius;
        // Two full turns over the lifetime, whatever its length: a duration of 4 s gives 180
        // degrees per second.
        motion.AngularSpeedDeg = SpinDegrees / duration;
        // Even spacing: three tops start at 0, 120 and 240 degrees.
        motion.AngleDeg = 360.0f / static_cast<float>(n) * static_cast<float>(i);
        motion.ViewTemplate = ViewTemplate();
        motion.Periodic = true;
        ctx.Zones().SpawnZone(*this, owner, owner.Position(), 0.0f, duration, tick, Row().Arg4(), motion);
    }
}

void Skill_FishcakeTop::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                    IBattleAttacker& owner) {
    RadialHit(ctx, center, radius, owner, Damage(), KnockbackForce, false);
}

// SkillBase's version drops the cooldowns and times; this one passes them on, so the damage call
// can limit repeat hits on an enemy.
void Skill_FishcakeTop::ApplyEffectPeriodic(BattleController& ctx, Engine::Vec2 center, float radius,
                                            IBattleAttacker& owner, HitCooldowns& hitCooldown, float now,
                                            float interval) {
    ctx.Zones().ApplyRadialDamage(owner, center, radius, Damage(), KnockbackForce, CanCritical(),
                                  OnHitEffect(), false, &hitCooldown, now, interval);
}

} // namespace Brimhold
