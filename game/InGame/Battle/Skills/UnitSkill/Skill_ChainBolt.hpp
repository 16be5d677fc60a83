#pragma once
#include "InGame/Battle/Skills/SkillBase.hpp"

namespace Brimhold {

// Homing bolts that bounce between opponents.
class Skill_ChainBolt : public SkillBase {
public:
    using SkillBase::SkillBase;
    void Fire(BattleController& ctx, IBattleAttacker& owner) override;
    void ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                     IBattleAttacker& owner) override;
};

} // namespace Brimhold
