/*
 * Gives the skill behaviours their shared targeting and their reads of the record and tables.
 * HasTarget stores a target in the record, and Fire methods such as Skill_ThrowSeed's resolve it
 * from there, so a search has to come first. The getters fall back to a default when the record
 * has no row.
 */
#include "InGame/Battle/Skills/SkillBase.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "Core/Table/Data/ProjectileData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/ProjectileTable.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "InGame/Battle/Skills/SkillConstants.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Brimhold {

void SkillBase::FindTarget(BattleController& ctx, IBattleAttacker& owner) {
    const auto type = _data.Data() ? _data.Data()->TargetType() : Enums::ETargetingType::Nearest;
    // A handle is stored rather than a pointer, so each use resolves it again and can find out
    // that the target is gone.
    _data.Target = ctx.HandleOf(ctx.ResolveTarget(type, owner, _data));
}

bool SkillBase::HasTarget(BattleController& ctx, IBattleAttacker& owner) {
    FindTarget(ctx, owner);
    const IBattleTarget* target = ctx.Resolve(_data.Target);
    return target && target->IsTargetable();
}

void SkillBase::ApplyEffectPeriodic(BattleController& ctx, Engine::Vec2 center, float radius,
                                    IBattleAttacker& owner, HitCooldowns& /*hitCooldown*/, float /*now*/,
                                    float /*interval*/) {
    // By default periodic hits ignore the cooldowns; a skill that needs them overrides this, as
    // Skill_FishcakeTop does.
    ApplyEffect(ctx, center, radius, owner);
}

bool SkillBase::HasSplash(const std::vector<Enums::EEffect>* effects) {
    return effects && std::find(effects->begin(), effects->end(), Enums::EEffect::Splash) != effects->end();
}

float SkillBase::SplashRadius() const {
    return HasSplash(OnHitEffect()) ? SkillConstants::SplashRadius : 0.0f;
}

Engine::Vec2 SkillBase::AngleToDir(float deg) {
    const float rad = deg * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(rad), std::sin(rad)};
}

// The provider is called on each use, so the value can change between shots; ThrowSeriesSkill
// passes one value along instead.
float SkillBase::Damage() const { return _data.Stat().Damage ? _data.Stat().Damage() : 0.001f; }

// An Arg1 of 0 or below still gives 1, so loops run once and skills that divide a circle by the
// count don't divide by zero.
int SkillBase::Count() const { return std::max(1, _data.Data() ? _data.Data()->Arg1() : 0); }

const ProjectileData* SkillBase::ProjectileRow(int id) const {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<ProjectileTable>();
    return table ? table->GetData(id) : nullptr;
}

const ProjectileData* SkillBase::ProjectileRow() const {
    return _data.Data() ? ProjectileRow(_data.Data()->ProjectileId()) : nullptr;
}

std::string_view SkillBase::ViewTemplate() const {
    const ProjectileData* row = ProjectileRow();
    return row ? std::string_view(row->ProjectilePrefab()) : std::string_view();
}

bool SkillBase::CanCritical() const { return _data.Data() && _data.Data()->CanCritical(); }

// Points into the row's own list, or is null without a row; HasSplash accepts null.
const std::vector<Enums::EEffect>* SkillBase::OnHitEffect() const {
    return _data.Data() ? &_data.Data()->OnHitEffect() : nullptr;
}

} // namespace Brimhold
