/*
 * Drops delayed damage zones at and around the target's position, read once at the cast, so a
 * target that moves away is not followed. The zone system later calls ApplyEffect for each strike.
 */
#include "InGame/Battle/Skills/UnitSkill/Skill_Snow.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/IBattleAttacker.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include <algorithm>

namespace Brimhold {

namespace {
constexpr float FallDelay = 1.0f;
constexpr float KnockbackForce = 0.0f;
constexpr float ScatterRadius = 0.6f;
} // namespace

void Skill_Snow::Fire(BattleController& ctx, IBattleAttacker& owner) {
    const IBattleTarget* target = LiveTarget(ctx);
    if (!target || !_data.Data()) return;
    const EntitySkillData& row = Row();
    const Engine::Vec2 c = target->Position();
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        // A lone snowball lands on the target; several scatter within 0.6 of it.
        const Engine::Vec2 p = n == 1 ? c : c + RandomInUnitDisc() * ScatterRadius;
        PlaceView(ctx, p, FallDelay, row.Arg2(), row.Arg4());
        ctx.Zones().SpawnZone(*this, owner, p, FallDelay, row.Arg2(), row.Arg3(), row.Arg4());
    }
}

void Skill_Snow::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                             IBattleAttacker& owner) {
    // Each strike is one tick's share: damage 60 over 3 s at 0.5 s gives 10.
    RadialHit(ctx, center, radius, owner, Damage() / Row().Arg2() * Row().Arg3(), KnockbackForce, true);
}

} // namespace Brimhold
