#pragma once
#include "InGame/Battle/Skills/ZoneSkillBase.hpp"

namespace Brimhold {

// Blades that land on the target and cut on a tick.
class Skill_MincingBlade : public ZoneSkillBase {
public:
    using ZoneSkillBase::ZoneSkillBase;
    void Fire(BattleController& ctx, IBattleAttacker& owner) override;
    void ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                     IBattleAttacker& owner) override;
};

} // namespace Brimhold
