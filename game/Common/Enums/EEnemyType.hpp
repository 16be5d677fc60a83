#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// An enemy's kind (names are lower case in the data). The numbers are fixed: data files store them.
enum class EEnemyType : std::int32_t { normal = 0, elite = 1, boss = 2 };

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<EEnemyType>> EnumEntries(EEnemyType);
// The value's name; empty for a number that is no value.
std::string_view ToString(EEnemyType value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, EEnemyType& value);

} // namespace Brimhold::Enums
