#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// Research nodes. The numbers are fixed: data files store them.
enum class EResearchType : std::int32_t {
    IncreaseHeroDamage = 4000,
    IncreaseHeroAttackSpeed = 4001,
    DecreaseMonsterHealth = 4002,
    IncreaseSkillDungeonReward = 4003,
    IncreaseUnitDungeonReward = 4004,
    IncreaseOfflineTimeLimit = 4005,
    IncreaseAutoForgeCount = 4006,
    DecreaseAutoForgeCooldown = 4007,
    IncreaseHeroCriticalRate = 4008,
    IncreaseHeroCriticalDamage = 4009
};

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<EResearchType>> EnumEntries(EResearchType);
// The value's name; empty for a number that is no value.
std::string_view ToString(EResearchType value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, EResearchType& value);

} // namespace Brimhold::Enums
