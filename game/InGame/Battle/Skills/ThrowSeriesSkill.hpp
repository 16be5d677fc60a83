#pragma once
#include "InGame/Battle/Skills/SkillBase.hpp"

namespace Brimhold {

// A series of throws, one every 0.3 s of battle time, at the row's projectile and effect.
class ThrowSeriesSkill : public SkillBase {
public:
    using SkillBase::SkillBase;
    void Fire(BattleController& ctx, IBattleAttacker& owner) override;
    void ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                     IBattleAttacker& owner) override;

private:
    void ThrowNext(BattleController& ctx, IBattleAttacker& owner, float damage, int left);
    bool HasThrowTarget(BattleController& ctx, IBattleAttacker& owner);
    void Throw(BattleController& ctx, IBattleAttacker& owner, IBattleTarget& target, float damage);

    static constexpr float KnockbackForce = 0.1f;
    static constexpr float ThrowTerm = 0.3f;
};

} // namespace Brimhold
