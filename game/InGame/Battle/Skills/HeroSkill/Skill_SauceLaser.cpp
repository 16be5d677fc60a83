/*
 * Spawns a star of beams turning around one shared point. Their damage and effects are passed at
 * the cast, and SpawnBeam isn't given this skill to call back.
 */
#include "InGame/Battle/Skills/HeroSkill/Skill_SauceLaser.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/IBattleAttacker.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include <algorithm>

namespace Brimhold {

namespace {
constexpr float BeamLength = 12.0f;
constexpr float BeamThickness = 0.3f;
constexpr float KnockbackForce = 0.0f;
constexpr float SpinDegrees = 360.0f;
} // namespace

void Skill_SauceLaser::Fire(BattleController& ctx, IBattleAttacker& owner) {
    const IBattleTarget* target = ctx.Resolve(_data.Target);
    if (!target || !_data.Data()) return;
    const float duration = std::max(0.01f, Row().Arg2());
    // One unit in a random direction plus up to one more puts the origin 0 to 2 units from the
    // muzzle.
    const Engine::Vec2 origin = owner.Muzzle() + RandomOnUnitCircle() + RandomInUnitDisc();
    // Measured from the shifted origin, not the muzzle, so the first beam starts out pointing at
    // the target.
    const float base = AngleTo(origin, target->Position());
    const int n = Count();
    // With four beams and a base of 30 they start at 30, 120, 210 and 300 degrees.
    for (int i = 0; i < n; ++i)
        ctx.Zones().SpawnBeam(owner, origin, base + 360.0f / static_cast<float>(n) * static_cast<float>(i),
                              SpinDegrees / duration, BeamLength, BeamThickness, Damage(), KnockbackForce,
                              duration, 0.0f, 0, CanCritical(), OnHitEffect(), ViewTemplate(), true);
}

void Skill_SauceLaser::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                   IBattleAttacker& owner) {
    RadialHit(ctx, center, radius, owner, Damage(), 0.0f, false);
}

} // namespace Brimhold
