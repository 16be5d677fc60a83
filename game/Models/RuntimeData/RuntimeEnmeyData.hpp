#pragma once
#include "InGame/Battle/StatModifier.hpp"
#include "Models/RuntimeData/RuntimeEntitySkillData.hpp"
#include <memory>

namespace Brimhold {

class EnemyData;

// One enemy as the battle sees it: its row's stats scaled by the battle loop's multiplier as it
// stood when the enemy was made, and its attack.
class RuntimeEnmeyData {
public:
    // The multiplier's factors are read once, here. Throws when the enemy row is missing.
    RuntimeEnmeyData(int enemyId, const StatModifier& multiplier);

    // Takes the numbers a new record of the same enemy would have, in place (a pooled enemy's next
    // spawn): stat sums dropped, attack cycle from the start. False, with nothing changed, for another
    // enemy or while anything else still holds its records (a shot in flight from its last life).
    bool Renew(int enemyId, const StatModifier& multiplier);

    int Id() const { return _id; }
    const EnemyData& Data() const { return *_data; }
    // Knows AttackDamage, AttackSpeed, AttackRange, Health, MoveSpeed and KnockbackRegistance;
    // any other stat throws std::invalid_argument.
    const std::shared_ptr<StatModifier>& Modifier() const { return _modifier; }
    const std::shared_ptr<RuntimeEntitySkillData>& Skill() const { return _skill; }
    // Damage = AttackDamage; Interval = 1 / AttackSpeed; Range = AttackRange, on Modifier.
    RuntimeEntitySkillData::RuntimeStatData& Stat() { return _stat; }
    const RuntimeEntitySkillData::RuntimeStatData& Stat() const { return _stat; }

private:
    struct Numbers;

    int _id;
    const EnemyData* _data;
    // The stats and the modifier reading them share one block; _modifier points into it.
    std::shared_ptr<Numbers> _numbers;
    long _ownUses = 0;
    std::shared_ptr<StatModifier> _modifier;
    RuntimeEntitySkillData::RuntimeStatData _stat;
    std::shared_ptr<RuntimeEntitySkillData> _skill;
};

} // namespace Brimhold
