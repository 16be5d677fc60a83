/*
 * Links the two ways a stat entry combines to their names, using the shared table scan in
 * EnumRange.
 */
#include "Common/Enums/EModifierType.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
constexpr Enums::EnumEntry<EModifierType> kEntries[] = {{EModifierType::Add, "Add"},
                                                        {EModifierType::Multiple, "Multiple"}};
} // namespace

std::span<const Enums::EnumEntry<EModifierType>> EnumEntries(EModifierType) { return kEntries; }

std::string_view ToString(EModifierType value) { return Enums::EnumRange::NameOf(value); }

// On failure value keeps what it held, so a caller can preset Add as a default.
bool TryParse(std::string_view name, EModifierType& value) {
    return Enums::EnumRange::TryParseName(name, value);
}

} // namespace Brimhold::Enums
