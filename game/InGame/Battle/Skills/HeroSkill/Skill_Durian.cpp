/*
 * Drops a series of zones on one fixed spot, each scheduled by the one before it. Fire takes the
 * position, radius and count at the cast and DropNext carries them along, so later movement or
 * loss of the target changes nothing.
 */
#include "InGame/Battle/Skills/HeroSkill/Skill_Durian.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/IBattleAttacker.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"

namespace Brimhold {

namespace {
constexpr float FallDelay = 1.0f;
constexpr float Spacing = 0.2f;
constexpr float KnockbackForce = 1.5f;
} // namespace

void Skill_Durian::Fire(BattleController& ctx, IBattleAttacker& owner) {
    const IBattleTarget* target = ctx.Resolve(_data.Target);
    if (!target || !_data.Data()) return;
    // _data is only a reference, so the owning pointer is looked up by address and handed to the
    // series to hold.
    std::shared_ptr<RuntimeEntitySkillData> record;
    for (const auto& r : owner.Skills())
        if (r.get() == &_data) record = r;
    DropNext(ctx, owner, std::move(record), target->Position(), Row().Arg2(), Count());
}

// The series lives in the battle world's scheduler, so it ends with that world; the record it
// holds keeps this behaviour alive while durians are still to come.
void Skill_Durian::DropNext(BattleController& ctx, IBattleAttacker& owner,
                            std::shared_ptr<RuntimeEntitySkillData> record, Engine::Vec2 c, float radius,
                            int left) {
    PlaceView(ctx, c, FallDelay, 0.0f, radius);
    ctx.Zones().SpawnZone(*this, owner, c, FallDelay, 1.0f, 1.0f, radius);
    // The check follows the spawn, so the last call still drops one: with left at 3, zones are
    // placed at 0, 0.2 and 0.4 s and each falls for 1 s.
    if (left <= 1) return;
    ctx.Series().After(Spacing, [this, &ctx, &owner, record, c, radius, left] {
        DropNext(ctx, owner, record, c, radius, left - 1);
    });
}

void Skill_Durian::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                               IBattleAttacker& owner) {
    RadialHit(ctx, center, radius, owner, Damage(), KnockbackForce, false);
}

} // namespace Brimhold
