#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// The kind of progress an unlock rule waits for. The numbers are fixed: data files store them.
enum class EContentsCondition : std::int32_t {
    WaitUpdate = 0,
    Stage = 1,
    Forge = 2,
    ForgeLevel = 3,
    Upgrade = 4,
    CombatPower = 5,
    Guide = 6
};

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<EContentsCondition>> EnumEntries(EContentsCondition);
// The value's name; empty for a number that is no value.
std::string_view ToString(EContentsCondition value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, EContentsCondition& value);

} // namespace Brimhold::Enums
