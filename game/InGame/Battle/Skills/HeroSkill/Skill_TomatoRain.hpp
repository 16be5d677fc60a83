#pragma once
#include "InGame/Battle/Skills/ZoneSkillBase.hpp"

namespace Brimhold {

// A rain of tomatoes: damage over time spread over the duration.
class Skill_TomatoRain : public ZoneSkillBase {
public:
    using ZoneSkillBase::ZoneSkillBase;
    void Fire(BattleController& ctx, IBattleAttacker& owner) override;
    void ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                     IBattleAttacker& owner) override;
};

} // namespace Brimhold
