#pragma once
#include "InGame/Battle/Skills/ZoneSkillBase.hpp"

namespace Brimhold {

// Foam that appears near the owner and drifts toward the enemies, hitting on a tick.
class Skill_BlenderFoam : public ZoneSkillBase {
public:
    using ZoneSkillBase::ZoneSkillBase;
    void Fire(BattleController& ctx, IBattleAttacker& owner) override;
    void ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                     IBattleAttacker& owner) override;
};

} // namespace Brimhold
