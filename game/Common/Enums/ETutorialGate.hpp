#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// What ends a tutorial step. The numbers are fixed: data files store them.
enum class ETutorialGate : std::int32_t { TapTarget = 0, Signal = 1 };

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<ETutorialGate>> EnumEntries(ETutorialGate);
// The value's name; empty for a number that is no value.
std::string_view ToString(ETutorialGate value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, ETutorialGate& value);

} // namespace Brimhold::Enums
