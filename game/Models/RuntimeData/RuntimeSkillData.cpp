/*
 * Joins an owned skill's two rows with the hero's modifier to give its live attack numbers. The
 * constructor looks up the skill row and the row of its level, builds providers that mix fixed row
 * values with current hero stats, and hands copies of them to a new attack record.
 */
#include "Models/RuntimeData/RuntimeSkillData.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/SkillTable.hpp"
#include "Core/Table/Tables/SkillUpgradeTable.hpp"
#include "render/Sprite.hpp"
#include <limits>
#include <stdexcept>
#include <string>

namespace Brimhold {

using Enums::EStatType;

namespace {

const SkillData* FindSkill(int skillId) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<SkillTable>();
    const SkillData* row = table ? table->GetData(skillId) : nullptr;
    if (!row)
        throw std::runtime_error("RuntimeSkillData: no SkillData row for skill " + std::to_string(skillId));
    return row;
}

const SkillUpgradeData* FindUpgrade(int skillId, int level) {
    // Skill 12 at level 3 has key 1203. Levels must stay within 0 to 99, since level 100 would
    // give 1300, the key of skill 13 at level 0.
    const long long key = static_cast<long long>(skillId) * 100 + level;
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<SkillUpgradeTable>();
    const SkillUpgradeData* row = nullptr;
    // A key outside the int range counts as a missing row, so the cast cannot turn it into another
    // row's key.
    if (table && key >= std::numeric_limits<int>::min() && key <= std::numeric_limits<int>::max())
        row = table->GetData(static_cast<int>(key));
    if (!row)
        throw std::runtime_error("RuntimeSkillData: no SkillUpgradeData row " + std::to_string(key) +
                                 " (skill " + std::to_string(skillId) + ", level " + std::to_string(level) +
                                 ")");
    return row;
}

} // namespace

RuntimeSkillData::RuntimeSkillData(int skillId, int level)
    : RuntimeSkillData(skillId, level, SystemRegistry::Get<LoadoutSystem>().Hero().Modifier()) {}

RuntimeSkillData::RuntimeSkillData(int skillId, int level, std::shared_ptr<const StatModifier> heroModifier)
    : _id(skillId), _level(level), _data(FindSkill(skillId)), _upgradeData(FindUpgrade(skillId, level)) {
    if (!heroModifier) throw std::invalid_argument("RuntimeSkillData: no hero modifier");
    const auto hm = std::move(heroModifier);
    // Row values are copied into the providers once, while the hero's stats are read at each call.
    const float multiplier = _upgradeData->DamageMultiplier();
    const float interval = static_cast<float>(_upgradeData->Interval());
    // SkillDamage is a whole factor, not a bonus added to 1: attack 100, SkillDamage 1.5 and
    // multiplier 2 give 300.
    _stat.Damage = [hm, multiplier] {
        return hm->GetStat(EStatType::AttackDamage) * hm->GetStat(EStatType::SkillDamage) * multiplier;
    };
    // SkillCooldown is the share taken off: 0.25 turns an interval of 8 into 6.
    _stat.Interval = [hm, interval] { return (1.0f - hm->GetStat(EStatType::SkillCooldown)) * interval; };
    _stat.Range = [hm] { return hm->GetStat(EStatType::AttackRange); };
    // The attack id comes from the level's row, so another level may use a different attack.
    _skill = RuntimeEntitySkillData::Create(_upgradeData->SkillSkillId(), _stat);
}

const std::string& RuntimeSkillData::SpritePath() const { return _data->SpriteImage(); }

std::shared_ptr<Engine::Sprite> RuntimeSkillData::Sprite() const {
    return SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(_data->SpriteImage());
}

} // namespace Brimhold
