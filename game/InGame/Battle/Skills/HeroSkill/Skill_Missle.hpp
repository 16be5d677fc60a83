#pragma once
#include "InGame/Battle/Skills/SkillBase.hpp"

namespace Brimhold {

// Homing missiles launched straight up that arm after 0.35 s.
class Skill_Missle : public SkillBase {
public:
    using SkillBase::SkillBase;
    void Fire(BattleController& ctx, IBattleAttacker& owner) override;
    void ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                     IBattleAttacker& owner) override;

private:
    static constexpr float TurnSpeed = 110.0f;
    static constexpr float ArmDelay = 0.35f;
};

} // namespace Brimhold
