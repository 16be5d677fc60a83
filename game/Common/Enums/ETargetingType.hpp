#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// How an attack picks its target. The numbers are fixed: data files store them.
enum class ETargetingType : std::int32_t {
    Hero = 0,
    Nearest = 1,
    Fast = 2,
    Weakest = 3,
    BossOrElite = 4,
    MostClustered = 5,
    Random = 6
};

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<ETargetingType>> EnumEntries(ETargetingType);
// The value's name; empty for a number that is no value.
std::string_view ToString(ETargetingType value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, ETargetingType& value);

} // namespace Brimhold::Enums
