#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// Wallet currencies; numbers are stored in tables and saves. The numbers are fixed: data files store them.
enum class ECurrencyType : std::int32_t {
    Gold = 0,
    Diamond = 1,
    ForgeStone = 2,
    SkillStone = 3,
    UnitStone = 4,
    ResearchStone = 5,
    DungeonKey_Skill = 6,
    DungeonKey_Unit = 7,
    SkillShard_2000 = 100,
    SkillShard_2001 = 101,
    SkillShard_2002 = 102,
    SkillShard_2003 = 103,
    SkillShard_2004 = 104,
    SkillShard_2100 = 105,
    SkillShard_2101 = 106,
    SkillShard_2102 = 107,
    SkillShard_2103 = 108,
    SkillShard_2200 = 109,
    SkillShard_2201 = 110,
    SkillShard_2202 = 111,
    SkillShard_2300 = 112,
    SkillShard_2301 = 113,
    SkillShard_2400 = 114,
    UnitShard_3000 = 200,
    UnitShard_3001 = 201,
    UnitShard_3002 = 202,
    UnitShard_3100 = 203,
    UnitShard_3101 = 204,
    UnitShard_3200 = 205,
    UnitShard_3300 = 206,
    UnitShard_3400 = 207
};

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<ECurrencyType>> EnumEntries(ECurrencyType);
// The value's name; empty for a number that is no value.
std::string_view ToString(ECurrencyType value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, ECurrencyType& value);

} // namespace Brimhold::Enums
