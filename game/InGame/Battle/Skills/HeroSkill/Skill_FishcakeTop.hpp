#pragma once
#include "InGame/Battle/Skills/ZoneSkillBase.hpp"

namespace Brimhold {

// Tops that circle the owner, each striking an enemy at most once per tick.
class Skill_FishcakeTop : public ZoneSkillBase {
public:
    using ZoneSkillBase::ZoneSkillBase;
    void Fire(BattleController& ctx, IBattleAttacker& owner) override;
    void ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                     IBattleAttacker& owner) override;
    void ApplyEffectPeriodic(BattleController& ctx, Engine::Vec2 center, float radius, IBattleAttacker& owner,
                             HitCooldowns& hitCooldown, float now, float interval) override;
};

} // namespace Brimhold
