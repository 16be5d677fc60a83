#pragma once
#include "InGame/Battle/Skills/SkillBase.hpp"

namespace Brimhold {

// The hero's basic attack: a homing weapon throw, with double and multi throws by chance.
class Skill_ThrowWeapon : public SkillBase {
public:
    using SkillBase::SkillBase;
    void Fire(BattleController& ctx, IBattleAttacker& owner) override;
    void ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                     IBattleAttacker& owner) override;

private:
    static constexpr float KnockbackForce = 0.15f;
    static constexpr float Radius = 0.2f;
    static constexpr float DoubleAttackDelay = 0.1f;
    void Shoot(BattleController& ctx, IBattleAttacker& owner, IBattleTarget& target, std::string_view suffix);
    static std::string_view ColourSuffix();
};

} // namespace Brimhold
