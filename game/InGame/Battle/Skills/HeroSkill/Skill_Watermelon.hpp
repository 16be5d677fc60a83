#pragma once
#include "InGame/Battle/Skills/ZoneSkillBase.hpp"

namespace Brimhold {

// A watermelon that lands on the target and keeps pushing on a tick.
class Skill_Watermelon : public ZoneSkillBase {
public:
    using ZoneSkillBase::ZoneSkillBase;
    void Fire(BattleController& ctx, IBattleAttacker& owner) override;
    void ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                     IBattleAttacker& owner) override;
};

} // namespace Brimhold
