#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// The button a tutorial step points at. The numbers are fixed: data files store them.
enum class ETutorialAnchor : std::int32_t { None = 0, ForgeButton = 1, EquipButton = 2, GuideButton = 3 };

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<ETutorialAnchor>> EnumEntries(ETutorialAnchor);
// The value's name; empty for a number that is no value.
std::string_view ToString(ETutorialAnchor value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, ETutorialAnchor& value);

} // namespace Brimhold::Enums
