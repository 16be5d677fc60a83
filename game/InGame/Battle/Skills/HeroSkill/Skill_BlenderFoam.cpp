/*
 * Spawns zones around the owner that home in on a centroid, and deals radial hits when ApplyEffect
 * is called. Fire passes this skill to each zone, along with values from the data row, and does
 * nothing without that row.
 */
#include "InGame/Battle/Skills/HeroSkill/Skill_BlenderFoam.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/IBattleAttacker.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include <algorithm>

namespace Brimhold {

namespace {
constexpr float KnockbackForce = 0.0f;
constexpr float MoveSpeed = 2.0f;
constexpr float StartDelay = 0.0f;
constexpr float SpawnRadius = 1.5f;
} // namespace

void Skill_BlenderFoam::Fire(BattleController& ctx, IBattleAttacker& owner) {
    if (!_data.Data()) return;
    const EntitySkillData& row = Row();
    for (int i = 0, n = Count(); i < n; ++i) {
        ZoneMotion motion;
        motion.ViewTemplate = ViewTemplate();
        motion.HomingToCentroid = true;
        motion.MoveSpeed = MoveSpeed;
        // The random offset is at most 1 long, so after scaling a zone starts within 1.5 units of
        // the owner; each zone rolls its own.
        const Engine::Vec2 center = owner.Position() + RandomInUnitDisc() * SpawnRadius;
        ctx.Zones().SpawnZone(*this, owner, center, StartDelay, row.Arg2(), row.Arg3(), row.Arg4(), motion);
    }
}

void Skill_BlenderFoam::ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                                    IBattleAttacker& owner) {
    RadialHit(ctx, center, radius, owner, Damage(), KnockbackForce, false);
}

} // namespace Brimhold
