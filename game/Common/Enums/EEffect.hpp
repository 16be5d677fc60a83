#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// Status effects carried by attacks; Splash marks an area hit, not a status. The numbers are fixed: data files store them.
enum class EEffect : std::int32_t {
    Splash = 0,
    Ignite = 1,
    Stun = 2,
    Weak = 3,
    Slow = 4,
    Freeze = 5,
    Poison = 6
};

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<EEffect>> EnumEntries(EEffect);
// The value's name; empty for a number that is no value.
std::string_view ToString(EEffect value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, EEffect& value);

} // namespace Brimhold::Enums
