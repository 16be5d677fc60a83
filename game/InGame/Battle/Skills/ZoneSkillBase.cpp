/*
 * Gives zone and beam skills their common steps: checking the target, placing views, spawning
 * zones, passing on radial hits and a little angle and random geometry. The skill record is the
 * shared state, and its target is a handle that is resolved anew on each use. Hits and zones go to
 * the zone system, views to the presenter if there is one.
 */
#include "InGame/Battle/Skills/ZoneSkillBase.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/IBattlePresenter.hpp"
#include "InGame/Battle/IBattleTarget.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include <cmath>
#include <numbers>

namespace Brimhold {

const EntitySkillData& ZoneSkillBase::Row() const { return *_data.Data(); }

IBattleTarget* ZoneSkillBase::LiveTarget(BattleController& ctx) const {
    IBattleTarget* target = ctx.Resolve(_data.Target);
    return target && target->IsTargetable() ? target : nullptr;
}

// Unlike LiveTarget this asks only that the target resolves, not that it is targetable. The n
// zones lie on one point and strike independently.
void ZoneSkillBase::DropAtTarget(BattleController& ctx, IBattleAttacker& owner, const DropPlan& plan) {
    const IBattleTarget* target = ctx.Resolve(_data.Target);
    if (!target || !_data.Data()) return;
    const Engine::Vec2 c = target->Position();
    for (int i = 0, n = Count(); i < n; ++i) {
        PlaceView(ctx, c, plan.SpawnDelay, plan.Duration, plan.Radius);
        ctx.Zones().SpawnZone(*this, owner, c, plan.SpawnDelay, plan.Duration, plan.TickInterval,
                              plan.Radius);
    }
}

void ZoneSkillBase::PlaceView(BattleController& ctx, Engine::Vec2 at, float delay, float duration,
                              float radius) const {
    const std::string_view view = ViewTemplate();
    // Battles without a presenter, and rows without a view, simply show nothing.
    if (ctx.Presenter() && !view.empty()) ctx.Presenter()->PlayZoneView(view, at, delay, duration, radius);
}

void ZoneSkillBase::RadialHit(BattleController& ctx, Engine::Vec2 center, float radius,
                              IBattleAttacker& owner, float damage, float knockback, bool isDot) const {
    ctx.Zones().ApplyRadialDamage(owner, center, radius, damage, knockback, CanCritical(), OnHitEffect(),
                                  isDot);
}

// A draw of 0.25 gives radius 0.5, and the disc of that radius holds a quarter of the area.
Engine::Vec2 ZoneSkillBase::RandomInUnitDisc() {
    // Uniform over the area: the radius is the root of a uniform draw.
    const float r = std::sqrt(RandomUtil::DrawUnit());
    return RandomOnUnitCircle() * r;
}

Engine::Vec2 ZoneSkillBase::RandomOnUnitCircle() {
    const float a = RandomUtil::DrawUnit() * 2.0f * std::numbers::pi_v<float>;
    return {std::cos(a), std::sin(a)};
}

// Degrees counter-clockwise from +x, between -180 and 180: from (0,0) to (0,2) is 90.
float ZoneSkillBase::AngleTo(Engine::Vec2 from, Engine::Vec2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>;
}

} // namespace Brimhold
