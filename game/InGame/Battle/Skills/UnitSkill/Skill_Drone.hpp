#pragma once
#include "InGame/Battle/Skills/SkillBase.hpp"

namespace Brimhold {

// Homing drones at random targets that blast where they end.
class Skill_Drone : public SkillBase {
public:
    using SkillBase::SkillBase;
    void Fire(BattleController& ctx, IBattleAttacker& owner) override;
    void ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                     IBattleAttacker& owner) override;
};

} // namespace Brimhold
