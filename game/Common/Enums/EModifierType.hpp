#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// How a stat entry combines: a flat amount or a fraction of the multiplier. The numbers are fixed: data files store them.
enum class EModifierType : std::int32_t { Add = 0, Multiple = 1 };

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<EModifierType>> EnumEntries(EModifierType);
// The value's name; empty for a number that is no value.
std::string_view ToString(EModifierType value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, EModifierType& value);

} // namespace Brimhold::Enums
