/*
 * Binds a unit id and a level to their table rows and builds the unit's attack from them. The
 * constructor finds both rows first, wraps the hero's modifier in one of the unit's own, derives
 * the damage, interval and range readers from that, and last creates the skill over those readers.
 * The order matters, as each step uses the result of an earlier one.
 */
#include "Models/RuntimeData/RuntimeUnitData.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/UnitTable.hpp"
#include "Core/Table/Tables/UnitUpgradeTable.hpp"
#include "render/Sprite.hpp"
#include <limits>
#include <stdexcept>
#include <string>

namespace Brimhold {

using Enums::EStatType;

namespace {

const UnitData* FindUnit(int unitId) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<UnitTable>();
    const UnitData* row = table ? table->GetData(unitId) : nullptr;
    if (!row) throw std::runtime_error("RuntimeUnitData: no UnitData row for unit " + std::to_string(unitId));
    return row;
}

const UnitUpgradeData* FindUpgrade(int unitId, int level) {
    // Unit 12 at level 3 reads row 1203; keys of different units stay apart while levels are 0 to
    // 99. The sum is done in 64 bits and range-checked before the lookup, so a huge id throws
    // instead of wrapping onto another row.
    const long long key = static_cast<long long>(unitId) * 100 + level;
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<UnitUpgradeTable>();
    const UnitUpgradeData* row = nullptr;
    if (table && key >= std::numeric_limits<int>::min() && key <= std::numeric_limits<int>::max())
        row = table->GetData(static_cast<int>(key));
    if (!row)
        throw std::runtime_error("RuntimeUnitData: no UnitUpgradeData row " + std::to_string(key) +
                                 " (unit " + std::to_string(unitId) + ", level " + std::to_string(level) +
                                 ")");
    return row;
}

} // namespace

RuntimeUnitData::RuntimeUnitData(int unitId, int level)
    : RuntimeUnitData(unitId, level, SystemRegistry::Get<LoadoutSystem>().Hero().Modifier()) {}

RuntimeUnitData::RuntimeUnitData(int unitId, int level, std::shared_ptr<const StatModifier> heroModifier)
    : _id(unitId), _level(level), _data(FindUnit(unitId)), _upgradeData(FindUpgrade(unitId, level)) {
    // The member initializers have already run, so a missing row is reported ahead of a null
    // modifier.
    if (!heroModifier) throw std::invalid_argument("RuntimeUnitData: no hero modifier");
    const float multiplier = _upgradeData->DamageMultiplier();
    const float interval = static_cast<float>(_upgradeData->Interval());
    const float range = _upgradeData->Range();
    // Damage asks the hero's modifier on each call of this function: hero damage 10, UnitDamage
    // 1.5 and multiplier 2 give 30. The row's values are copied in, and stats not listed read 0.
    _modifier = std::make_shared<StatModifier>(
        [hm = std::move(heroModifier), multiplier, interval, range](EStatType stat) {
            switch (stat) {
            case EStatType::AttackDamage:
                return hm->GetStat(EStatType::AttackDamage) * hm->GetStat(EStatType::UnitDamage) * multiplier;
            case EStatType::AttackSpeed: return 1.0f / interval;
            case EStatType::AttackRange: return range;
            case EStatType::CritChance:
            case EStatType::CritDamage: return hm->GetStat(stat);
            default: return 0.0f;
            }
        });
    // The readers share ownership of the modifier and do not capture this object, so they stay
    // valid after it is gone. Interval inverts the speed: a row interval of 0.5 gives speed 2, and
    // 1 / 2 is 0.5 again.
    const std::shared_ptr<const StatModifier> m = _modifier;
    _stat.Damage = [m] { return m->GetStat(EStatType::AttackDamage); };
    _stat.Interval = [m] { return 1.0f / m->GetStat(EStatType::AttackSpeed); };
    _stat.Range = [m] { return m->GetStat(EStatType::AttackRange); };
    _skill = RuntimeEntitySkillData::Create(_upgradeData->UnitSkillId(), _stat);
}

const std::string& RuntimeUnitData::SpritePath() const { return _data->SpriteImage(); }

std::shared_ptr<Engine::Sprite> RuntimeUnitData::Sprite() const {
    return SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(_data->SpriteImage());
}

} // namespace Brimhold
