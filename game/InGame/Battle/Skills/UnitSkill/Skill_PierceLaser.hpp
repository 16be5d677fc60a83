#pragma once
#include "InGame/Battle/Skills/ZoneSkillBase.hpp"

namespace Brimhold {

// A fixed fan of beams centred on the target, striking what they cover on a tick.
class Skill_PierceLaser : public ZoneSkillBase {
public:
    using ZoneSkillBase::ZoneSkillBase;
    void Fire(BattleController& ctx, IBattleAttacker& owner) override;
    void ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                     IBattleAttacker& owner) override;

private:
    float HitDamage() const;
};

} // namespace Brimhold
