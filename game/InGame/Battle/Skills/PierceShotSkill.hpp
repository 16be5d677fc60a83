#pragma once
#include "InGame/Battle/Skills/SkillBase.hpp"

namespace Brimhold {

// Unlimited-piercing shots: the first at the row's targeting choice, the rest at random.
class PierceShotSkill : public SkillBase {
public:
    using SkillBase::SkillBase;
    void Fire(BattleController& ctx, IBattleAttacker& owner) override;
    void ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                     IBattleAttacker& owner) override;

private:
    static constexpr int PierceCount = -1;
    static constexpr float Width = 0.5f;
};

} // namespace Brimhold
