#pragma once
#include "InGame/Battle/Skills/SkillBase.hpp"

namespace Brimhold {

// Homing seeds that fly past their target and strike it again.
class Skill_ThrowSeed : public SkillBase {
public:
    using SkillBase::SkillBase;
    void Fire(BattleController& ctx, IBattleAttacker& owner) override;
    void ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                     IBattleAttacker& owner) override;

private:
    static constexpr float OvershootDuration = 0.4f;
};

} // namespace Brimhold
