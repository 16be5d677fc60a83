/*
 * Builds one enemy's battle numbers and lets a pooled enemy reuse them. The constructor finds the
 * row, combines it with the loop's multiplier into a shared block, and puts a modifier and three
 * stat providers on top, which the attack record copies. Renew rewrites that block in place, but
 * only when reference counts show that nobody outside still holds it.
 */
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
    // StatsOf fills these by position, so the order here and there must change together.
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

// Five stats are multiplied by the loop's factor, but knockback is added: a row value of 0.2 with
// a loop value of 0.1 gives 0.3, and a loop value of 0 leaves it unchanged.
EnemyStats StatsOf(const EnemyData& row, const StatModifier& multiplier) {
    return {
        static_cast<float>(row.AttackDamage()) * multiplier.GetStat(EStatType::AttackDamage),
        row.AttackSpeed() * multiplier.GetStat(EStatType::AttackSpeed),
        row.AttackRange() * multiplier.GetStat(EStatType::AttackRange),
        static_cast<float>(row.Health()) * multiplier.GetStat(EStatType::Health),
        row.MoveSpeed() * multiplier.GetStat(EStatType::MoveSpeed),
        row.KnockbackRegistance() + multiplier.GetStat(EStatType::KnockbackRegistance),
    };
}

} // namespace

struct RuntimeEnmeyData::Numbers {
    EnemyStats Stats{};
    StatModifier Modifier;
};

RuntimeEnmeyData::RuntimeEnmeyData(int enemyId, const StatModifier& multiplier)
    : _id(enemyId), _data(FindEnemy(enemyId)), _numbers(std::make_shared<Numbers>()) {
    _numbers->Stats = StatsOf(*_data, multiplier);
    // The lambda holds a plain pointer because the modifier lives in the same block as the stats;
    // a shared pointer here would make the block own itself and never be freed.
    _numbers->Modifier =
        StatModifier([stats = &_numbers->Stats](EStatType stat) { return stats->Get(stat); });
    // Shares the block's reference count, so a copy of the modifier held elsewhere shows up in
    // _numbers.use_count().
    _modifier = std::shared_ptr<StatModifier>(_numbers, &_numbers->Modifier);
    {
        // This local must end with its braces, before the uses are counted; otherwise _ownUses
        // would be one too high and Renew would refuse an unshared enemy.
        const std::shared_ptr<const StatModifier> m = _modifier;
        _stat.Damage = [m] { return m->GetStat(EStatType::AttackDamage); };
        _stat.Interval = [m] { return 1.0f / m->GetStat(EStatType::AttackSpeed); };
        _stat.Range = [m] { return m->GetStat(EStatType::AttackRange); };
    }
    _skill = RuntimeEntitySkillData::Create(_data->SkillId(), _stat);
    // Its own holders: _modifier and the stat providers here and in the attack record.
    _ownUses = _numbers.use_count();
}

bool RuntimeEnmeyData::Renew(int enemyId, const StatModifier& multiplier) {
    if (enemyId != _id || _skill.use_count() != 1 || _numbers.use_count() != _ownUses) return false;
    // Overwritten in place, so the address held by the modifier's lambda and the existing
    // providers stay valid.
    _numbers->Stats = StatsOf(*_data, multiplier);
    _numbers->Modifier.Clear();
    _skill->Timer = 0.0f;
    _skill->WindupStarted = false;
    _skill->Target = {};
    return true;
}

} // namespace Brimhold
