/*
 * Connects the target picking rules to their names, with one table serving both ToString and
 * TryParse through EnumRange.
 */
#include "Common/Enums/ETargetingType.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
// The scans stop at the first match, so values and names must both stay unique for a name to
// convert back to the same value.
constexpr Enums::EnumEntry<ETargetingType> kEntries[] = {{ETargetingType::Hero, "Hero"},
                                                         {ETargetingType::Nearest, "Nearest"},
                                                         {ETargetingType::Fast, "Fast"},
                                                         {ETargetingType::Weakest, "Weakest"},
                                                         {ETargetingType::BossOrElite, "BossOrElite"},
                                                         {ETargetingType::MostClustered, "MostClustered"},
                                                         {ETargetingType::Random, "Random"}};
} // namespace

std::span<const Enums::EnumEntry<ETargetingType>> EnumEntries(ETargetingType) { return kEntries; }

std::string_view ToString(ETargetingType value) { return Enums::EnumRange::NameOf(value); }

// Matching covers names only: "Nearest" gives 1, but the text "1" fails; stored numbers go through
// EnumRange::TryFromInt.
bool TryParse(std::string_view name, ETargetingType& value) {
    return Enums::EnumRange::TryParseName(name, value);
}

} // namespace Brimhold::Enums
