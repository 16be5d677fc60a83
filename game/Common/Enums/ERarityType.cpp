/*
 * Names the rarities, including the negative None, for the table lookups in EnumRange.
 */
#include "Common/Enums/ERarityType.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
// None has a row, so -1 passes IsDefined; code that uses a rarity as a list index must rule it out
// first, since Common starts at 0.
constexpr Enums::EnumEntry<ERarityType> kEntries[] = {
    {ERarityType::None, "None"},         {ERarityType::Common, "Common"},
    {ERarityType::Uncommon, "Uncommon"}, {ERarityType::Rare, "Rare"},
    {ERarityType::Epic, "Epic"},         {ERarityType::Legendary, "Legendary"},
    {ERarityType::Mythic, "Mythic"},     {ERarityType::Transcend, "Transcend"}};
} // namespace

std::span<const Enums::EnumEntry<ERarityType>> EnumEntries(ERarityType) { return kEntries; }

std::string_view ToString(ERarityType value) { return Enums::EnumRange::NameOf(value); }

bool TryParse(std::string_view name, ERarityType& value) {
    return Enums::EnumRange::TryParseName(name, value);
}

} // namespace Brimhold::Enums
