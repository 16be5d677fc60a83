#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold {

// When a dirty save record is written. The numbers are fixed: data files store them.
enum class SavePriority : std::int32_t { Deferred = 0, Immediate = 1 };

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<SavePriority>> EnumEntries(SavePriority);
// The value's name; empty for a number that is no value.
std::string_view ToString(SavePriority value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, SavePriority& value);

} // namespace Brimhold
