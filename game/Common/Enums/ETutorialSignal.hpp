#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// Game signals the tutorial waits for. The numbers are fixed: data files store them.
enum class ETutorialSignal : std::int32_t { None = 0, Forged = 1, Equip = 2, GuideClaimed = 3 };

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<ETutorialSignal>> EnumEntries(ETutorialSignal);
// The value's name; empty for a number that is no value.
std::string_view ToString(ETutorialSignal value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, ETutorialSignal& value);

} // namespace Brimhold::Enums
