#pragma once
#include "InGame/Battle/Skills/ZoneSkillBase.hpp"
#include <memory>

namespace Brimhold {

// Durians thrown one after another at the spot the target held at the cast.
class Skill_Durian : public ZoneSkillBase {
public:
    using ZoneSkillBase::ZoneSkillBase;
    void Fire(BattleController& ctx, IBattleAttacker& owner) override;
    void ApplyEffect(BattleController& ctx, Engine::Vec2 center, float radius,
                     IBattleAttacker& owner) override;

private:
    // One durian, then the next one a spacing later on battle time.
    void DropNext(BattleController& ctx, IBattleAttacker& owner,
                  std::shared_ptr<RuntimeEntitySkillData> record, Engine::Vec2 c, float radius, int left);
};

} // namespace Brimhold
