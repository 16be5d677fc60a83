/*
 * Casts a fan of stationary beams from the owner's muzzle, centred on the direction to the target
 * at that moment. Fire only computes angles and hands the beams to the zone system, which ages
 * them and strikes on each tick. The row's damage is spread over the ticks by HitDamage.
 */
#include "InGame/Battle/Skills/UnitSkill/Skill_PierceLaser.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/IBattleAttacker.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include <algorithm>

namespace Brimhold {

namespace {
constexpr float BeamLength = 12.0f;
constexpr float KnockbackForce = 0.0f;
} // namespace

void Skill_PierceLaser::Fire(BattleController& ctx, IBattleAttacker& owner) {
    const IBattleTarget* target = LiveTarget(ctx);
    if (!target || !_data.Data()) return;
    const EntitySkillData& row = Row();
    const float duration = std::max(0.01f, row.Arg2());
    // The beam step strikes only for a positive interval, so a 0 from the row is raised to 0.01.
    const float tick = std::max(0.01f, row.Arg3());
    const float spread = static_cast<float>(row.Arg5());
    const Engine::Vec2 origin = owner.Muzzle();
    const float base = AngleTo(origin, target->Position());
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        // Offsets are symmetric about the base angle: with a spread of 10 degrees, 3 beams stand
        // at -10, 0 and 10, and 2 beams at -5 and 5.
        const float angle = base + (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * spread;
        ctx.Zones().SpawnBeam(owner, origin, angle, 0.0f, BeamLength, row.Arg4(), HitDamage(), KnockbackForce,
                              duration, tick, 0, CanCritical(), OnHitEffect(), ViewTemplate(), false);
    }
}

// The unraised duration and tick: the fan deals about d over its life.
float Skill_PierceLaser::HitDamage() const { return Damage() / Row().Arg2() * Row().Arg3(); }

void Skill_PierceLaser::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                    IBattleAttacker& owner) {
    RadialHit(ctx, center, radius, owner, HitDamage(), 0.0f, false);
}

} // namespace Brimhold
