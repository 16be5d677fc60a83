/*
 * Supplies the names of the enemy movement kinds to the EnumRange lookups, which reach the table
 * through EnumEntries.
 */
#include "Common/Enums/EMoveType.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
constexpr Enums::EnumEntry<EMoveType> kEntries[] = {{EMoveType::Linear, "Linear"},
                                                    {EMoveType::Diagonal, "Diagonal"},
                                                    {EMoveType::SmallSpiral, "SmallSpiral"},
                                                    {EMoveType::BigSpiral, "BigSpiral"}};
} // namespace

std::span<const Enums::EnumEntry<EMoveType>> EnumEntries(EMoveType) { return kEntries; }

// Scans the rows for an equal value: 2 gives "SmallSpiral", while 4 matches no row and gives an
// empty view.
std::string_view ToString(EMoveType value) { return Enums::EnumRange::NameOf(value); }

bool TryParse(std::string_view name, EMoveType& value) { return Enums::EnumRange::TryParseName(name, value); }

} // namespace Brimhold::Enums
