#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// Stats of the stat engine, equipment and configs. The numbers are fixed: data files store them.
enum class EStatType : std::int32_t {
    AttackDamage = 0,
    AttackSpeed = 1,
    AttackRange = 2,
    CritChance = 3,
    CritDamage = 4,
    PhysicalDamage = 5,
    SkillDamage = 6,
    SkillCooldown = 7,
    UnitDamage = 8,
    StunChance = 9,
    DoubleAttackChance = 10,
    MultiAttackChance = 11,
    MultiAttackCount = 12,
    InstantKillChance = 13,
    CoinBonus = 14,
    Health = 15,
    BlockChance = 16,
    DodgeChance = 17,
    Armor = 18,
    Luck = 19,
    MoveSpeed = 20,
    KnockbackRegistance = 21
};

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<EStatType>> EnumEntries(EStatType);
// The value's name; empty for a number that is no value.
std::string_view ToString(EStatType value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, EStatType& value);

} // namespace Brimhold::Enums
