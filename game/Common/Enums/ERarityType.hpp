#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// Rarity of equipment, skills and units; also the index into every rate list. The numbers are fixed: data files store them.
enum class ERarityType : std::int32_t {
    None = -1,
    Common = 0,
    Uncommon = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
    Mythic = 5,
    Transcend = 6
};

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<ERarityType>> EnumEntries(ERarityType);
// The value's name; empty for a number that is no value.
std::string_view ToString(ERarityType value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, ERarityType& value);

} // namespace Brimhold::Enums
