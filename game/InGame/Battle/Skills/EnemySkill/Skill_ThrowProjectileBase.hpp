#pragma once
#include "InGame/Battle/Skills/SkillBase.hpp"

namespace Brimhold {

// The default attack: one straight projectile at the target (every enemy attack).
class Skill_ThrowProjectileBase : public SkillBase {
public:
    using SkillBase::SkillBase;
    void Fire(BattleController& ctx, IBattleAttacker& owner) override;
    void ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                     IBattleAttacker& owner) override;
};

} // namespace Brimhold
