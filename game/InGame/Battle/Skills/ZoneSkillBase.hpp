#pragma once
#include "InGame/Battle/Skills/SkillBase.hpp"

namespace Brimhold {

class EntitySkillData;

// Shared steps of the behaviours that strike through ground zones and beams.
class ZoneSkillBase : public SkillBase {
public:
    using SkillBase::SkillBase;

protected:
    // Where and how the n drops of one cast land: all at the target's spot, views first.
    struct DropPlan {
        float SpawnDelay = 0.0f;
        float Duration = 0.0f;
        float TickInterval = 0.0f;
        float Radius = 0.0f;
    };

    const EntitySkillData& Row() const;
    // The record's target when present and targetable.
    IBattleTarget* LiveTarget(BattleController& ctx) const;
    // n views and n zones at the target's position taken now; nothing without a target.
    void DropAtTarget(BattleController& ctx, IBattleAttacker& owner, const DropPlan& plan);
    void PlaceView(BattleController& ctx, Engine::Vec2 at, float delay, float duration, float radius) const;
    // The plain radial hit of a zone with this row's critical rule and effects.
    void RadialHit(BattleController& ctx, Engine::Vec2 center, float radius, IBattleAttacker& owner,
                   float damage, float knockback, bool isDot) const;
    static Engine::Vec2 RandomInUnitDisc();
    static Engine::Vec2 RandomOnUnitCircle();
    static float AngleTo(Engine::Vec2 from, Engine::Vec2 to);
};

} // namespace Brimhold
