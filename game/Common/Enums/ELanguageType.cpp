/*
 * Gives the two language codes their text form; everything sits in Brimhold beside the enum, so
 * EnumRange, in the nested Enums namespace, finds EnumEntries by argument-dependent lookup.
 */
#include "Common/Enums/ELanguageType.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold {

namespace {
constexpr Enums::EnumEntry<ELanguageType> kEntries[] = {{ELanguageType::ko, "ko"}, {ELanguageType::en, "en"}};
} // namespace

std::span<const Enums::EnumEntry<ELanguageType>> EnumEntries(ELanguageType) { return kEntries; }

std::string_view ToString(ELanguageType value) { return Enums::EnumRange::NameOf(value); }

bool TryParse(std::string_view name, ELanguageType& value) {
    return Enums::EnumRange::TryParseName(name, value);
}

} // namespace Brimhold
