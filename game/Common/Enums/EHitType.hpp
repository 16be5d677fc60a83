#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// The hit shape column of attack rows. The numbers are fixed: data files store them.
enum class EHitType : std::int32_t { Single = 0, Area = 1, Chain = 2 };

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<EHitType>> EnumEntries(EHitType);
// The value's name; empty for a number that is no value.
std::string_view ToString(EHitType value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, EHitType& value);

} // namespace Brimhold::Enums
