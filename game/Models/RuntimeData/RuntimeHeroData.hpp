#pragma once
#include "InGame/Battle/StatModifier.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include <memory>

namespace Brimhold {

// The hero as the battle sees it: its stat modifier over the loadout's stats and its basic attack.
class RuntimeHeroData {
public:
    // The game's hero: its base is the loadout's GetStat (the equipped stats over the hero
    // config). Built once, by the loadout's Init, which the registry hands back half-initialised.
    RuntimeHeroData();
    // heroStats: the hero's equipped stats over the hero config (the loadout's GetStat).
    // The basic attack id comes from the hero config; a missing config is an error.
    explicit RuntimeHeroData(StatModifier::BaseProvider heroStats);
    RuntimeHeroData(StatModifier::BaseProvider heroStats, int basicEntitySkillId);

    // The battle's temporary changes go here; skills and units read it live.
    const std::shared_ptr<StatModifier>& Modifier() const { return _modifier; }
    const std::shared_ptr<RuntimeEntitySkillData>& Skill() const { return _skill; }
    // Damage = AttackDamage x (PhysicalDamage + 1); Interval = 1 / AttackSpeed; Range = AttackRange.
    RuntimeEntitySkillData::RuntimeStatData& Stat() { return _stat; }
    const RuntimeEntitySkillData::RuntimeStatData& Stat() const { return _stat; }

private:
    static int BasicSkillIdFromConfig();

    std::shared_ptr<StatModifier> _modifier;
    RuntimeEntitySkillData::RuntimeStatData _stat;
    std::shared_ptr<RuntimeEntitySkillData> _skill;
};

} // namespace Brimhold
