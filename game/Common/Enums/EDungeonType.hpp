#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// The two dungeons. The numbers are fixed: data files store them.
enum class EDungeonType : std::int32_t { SkillDungeon = 0, UnitDungeon = 1 };

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<EDungeonType>> EnumEntries(EDungeonType);
// The value's name; empty for a number that is no value.
std::string_view ToString(EDungeonType value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, EDungeonType& value);

} // namespace Brimhold::Enums
