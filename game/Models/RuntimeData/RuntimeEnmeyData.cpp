#include "Models/RuntimeData/RuntimeEnmeyData.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/EnemyTable.hpp"
#include <stdexcept>
#include <string>

namespace Brimhold {

using Enums::EStatType;

namespace {

const EnemyData* FindEnemy(int enemyId) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<EnemyTable>();
    const EnemyData* row = table ? table->GetData(enemyId) : nullptr;
    if (!row)
        throw std::runtime_error("RuntimeEnmeyData: no EnemyData row for enemy " + std::to_string(enemyId));
    return row;
}

// The row's six stats combined with the loop's factors, fixed when the enemy is made.
struct EnemyStats {
    float attackDamage, attackSpeed, attackRange, health, moveSpeed, knockbackRegistance;

    float Get(EStatType stat) const {
        switch (stat) {
        case EStatType::AttackDamage: return attackDamage;
        case EStatType::AttackSpeed: return attackSpeed;
        case EStatType::AttackRange: return attackRange;
        case EStatType::Health: return health;
        case EStatType::MoveSpeed: return moveSpeed;
        case EStatType::KnockbackRegistance: return knockbackRegistance;
        default:
            throw std::invalid_argument("RuntimeEnmeyData: an enemy has no stat " +
                                        std::string(Enums::ToString(stat).empty()
                                                        ? std::to_string(static_cast<int>(stat))
                                                        : Enums::ToString(stat)));
        }
    }
};

} // namespace

RuntimeEnmeyData::RuntimeEnmeyData(int enemyId, const StatModifier& multiplier)
    : _id(enemyId), _data(FindEnemy(enemyId)) {
    const EnemyStats stats{
        static_cast<float>(_data->AttackDamage()) * multiplier.GetStat(EStatType::AttackDamage),
        _data->AttackSpeed() * multiplier.GetStat(EStatType::AttackSpeed),
        _data->AttackRange() * multiplier.GetStat(EStatType::AttackRange),
        static_cast<float>(_data->Health()) * multiplier.GetStat(EStatType::Health),
        _data->MoveSpeed() * multiplier.GetStat(EStatType::MoveSpeed),
        _data->KnockbackRegistance() + multiplier.GetStat(EStatType::KnockbackRegistance),
    };
    _modifier = std::make_shared<StatModifier>([stats](EStatType stat) { return stats.Get(stat); });
    const std::shared_ptr<const StatModifier> m = _modifier;
    _stat.Damage = [m] { return m->GetStat(EStatType::AttackDamage); };
    _stat.Interval = [m] { return 1.0f / m->GetStat(EStatType::AttackSpeed); };
    _stat.Range = [m] { return m->GetStat(EStatType::AttackRange); };
    _skill = RuntimeEntitySkillData::Create(_data->SkillId(), _stat);
}

} // namespace Brimhold
