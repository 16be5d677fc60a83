/*
 * Keeps the hero's base stats in one array indexed by the stat's enum value. The constructor sets
 * defaults, Parse overwrites those the document names, and GetBaseStat and Modifier read the
 * array, giving 0 for stats outside it. Problems then checks the result, defaults included.
 */
#include "Models/StaticData/HeroConfig.hpp"
#include "Models/StaticData/ConfigReader.hpp"
#include <string>

namespace Brimhold {

using Enums::EStatType;

// Position is the link to the stat: entry 3 is read into stat 3, so the order must follow the
// enum. A new stat field needs its name here and a larger FieldStatCount; with too few names the
// last entries would be empty.
const std::array<std::string_view, HeroConfig::FieldStatCount> HeroConfig::StatMembers = {
    "_attackDamage",
    "_attackSpeed",
    "_attackRange",
    "_critChance",
    "_critDamage",
    "_physicalDamage",
    "_skillDamage",
    "_skillCooldown",
    "_unitDamage",
    "_stunChance",
    "_doubleAttackChance",
    "_multiAttackChance",
    "_multiAttackCount",
    "_instantKillChance",
    "_coinBonus",
    "_health",
    "_blockChance",
    "_dodgeChance",
    "_armor",
    "_luck",
    "_moveSpeed"};

HeroConfig::HeroConfig() {
    // The 0.1 stays for the 17 stats not set below. For CritDamage that is under the minimum of 1
    // in Problems, so a document without _critDamage is reported.
    _stats.fill(0.1f);
    _stats[static_cast<std::size_t>(EStatType::AttackDamage)] = 5.0f;
    _stats[static_cast<std::size_t>(EStatType::AttackSpeed)] = 1.0f;
    _stats[static_cast<std::size_t>(EStatType::AttackRange)] = 1.0f;
    _stats[static_cast<std::size_t>(EStatType::Health)] = 100.0f;
}

std::shared_ptr<HeroConfig> HeroConfig::Parse(const nlohmann::ordered_json& document) {
    auto config = std::make_shared<HeroConfig>();
    const ConfigReader reader(document, std::string(ClassName));
    config->_basicEntitySkillId = reader.Int("BasicEntitySkillId", config->_basicEntitySkillId);
    for (std::size_t i = 0; i < FieldStatCount; ++i)
        config->_stats[i] = reader.Float(StatMembers[i], config->_stats[i]);
    return config;
}

float HeroConfig::GetBaseStat(EStatType stat) const {
    // The signed index lets one test reject negative values and those from 21 up before the array
    // is touched.
    const auto index = static_cast<std::int64_t>(stat);
    if (index < 0 || index >= static_cast<std::int64_t>(FieldStatCount)) return 0.0f;
    return _stats[static_cast<std::size_t>(index)];
}

std::shared_ptr<const StatModifier> HeroConfig::Modifier() const {
    // The provider holds a copy of the stats, so it stays valid whoever outlives whom.
    if (!_modifier) {
        // The copy is taken on the first call, so the stats must be final by then; Parse fills
        // them before it returns the config.
        _modifier = std::make_shared<const StatModifier>([stats = _stats](EStatType stat) {
            const auto index = static_cast<std::int64_t>(stat);
            return index >= 0 && index < static_cast<std::int64_t>(FieldStatCount)
                       ? stats[static_cast<std::size_t>(index)]
                       : 0.0f;
        });
    }
    return _modifier;
}

std::vector<std::string> HeroConfig::Problems() const {
    std::vector<std::string> problems;
    // Indexes the names without a range check, so pass only stats that have a field.
    const auto member = [](EStatType stat) {
        return std::string(StatMembers[static_cast<std::size_t>(stat)]);
    };
    for (const EStatType positive : {EStatType::AttackDamage, EStatType::Health})
        if (!(GetBaseStat(positive) > 0.0f))
            problems.push_back(member(positive) + " must be above 0, not " +
                               std::to_string(GetBaseStat(positive)));
    if (!(GetBaseStat(EStatType::AttackSpeed) > 0.0f))
        problems.push_back(member(EStatType::AttackSpeed) + " must be above 0 (attacks per second)");
    for (const EStatType chance :
         {EStatType::CritChance, EStatType::StunChance, EStatType::DoubleAttackChance,
          EStatType::MultiAttackChance, EStatType::InstantKillChance, EStatType::BlockChance,
          EStatType::DodgeChance, EStatType::Luck}) {
        const float value = GetBaseStat(chance);
        // Both ends are allowed: 0 and 1 pass, 1.5 is reported. The negated form would report a
        // NaN too.
        if (!(value >= 0.0f && value <= 1.0f))
            problems.push_back(member(chance) + " is a chance and must be in [0, 1], not " +
                               std::to_string(value));
    }
    if (GetBaseStat(EStatType::CritDamage) < 1.0f)
        problems.push_back(member(EStatType::CritDamage) +
                           " is the whole critical multiplier and must be at least 1");
    const float cooldown = GetBaseStat(EStatType::SkillCooldown);
    // Unlike the chances, 1 itself is refused: 0.99 passes and 1.0 does not.
    if (cooldown < 0.0f || cooldown >= 1.0f)
        problems.push_back(member(EStatType::SkillCooldown) + " must be in [0, 1)");
    return problems;
}

} // namespace Brimhold
