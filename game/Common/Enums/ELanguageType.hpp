#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold {

// Text columns of the localization table. The numbers are fixed: data files store them.
enum class ELanguageType : std::int32_t { ko = 0, en = 1 };

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<ELanguageType>> EnumEntries(ELanguageType);
// The value's name; empty for a number that is no value.
std::string_view ToString(ELanguageType value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, ELanguageType& value);

} // namespace Brimhold
