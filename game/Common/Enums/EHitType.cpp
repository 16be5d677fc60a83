/*
 * Pairs each hit shape number with its text name in one constant table, which the EnumRange
 * lookups scan for names, for parsing and for number checks.
 */
#include "Common/Enums/EHitType.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
constexpr Enums::EnumEntry<EHitType> kEntries[] = {
    {EHitType::Single, "Single"}, {EHitType::Area, "Area"}, {EHitType::Chain, "Chain"}};
} // namespace

std::span<const Enums::EnumEntry<EHitType>> EnumEntries(EHitType) { return kEntries; }

std::string_view ToString(EHitType value) { return Enums::EnumRange::NameOf(value); }

bool TryParse(std::string_view name, EHitType& value) { return Enums::EnumRange::TryParseName(name, value); }

} // namespace Brimhold::Enums
