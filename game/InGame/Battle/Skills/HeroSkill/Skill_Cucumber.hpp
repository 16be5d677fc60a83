#pragma once
#include "InGame/Battle/Skills/SkillBase.hpp"

namespace Brimhold {

// Wide piercing shots that hit everything in reach at a tick interval.
class Skill_Cucumber : public SkillBase {
public:
    using SkillBase::SkillBase;
    void Fire(BattleController& ctx, IBattleAttacker& owner) override;
    void ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                     IBattleAttacker& owner) override;

private:
    static constexpr int PierceCount = -1;
    static constexpr float Width = 3.0f;
};

} // namespace Brimhold
