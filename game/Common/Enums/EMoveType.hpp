#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// The move column of enemy rows. The numbers are fixed: data files store them.
enum class EMoveType : std::int32_t { Linear = 0, Diagonal = 1, SmallSpiral = 2, BigSpiral = 3 };

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<EMoveType>> EnumEntries(EMoveType);
// The value's name; empty for a number that is no value.
std::string_view ToString(EMoveType value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, EMoveType& value);

} // namespace Brimhold::Enums
