#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// Equipment slots; the number is part of an equipment id. The numbers are fixed: data files store them.
enum class EEquipmentSlotType : std::int32_t {
    Weapon = 0,
    Helmet = 1,
    Robe = 2,
    Boots = 3,
    Gloves = 4,
    Ring = 5,
    Pendant = 6,
    Wing = 7
};

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<EEquipmentSlotType>> EnumEntries(EEquipmentSlotType);
// The value's name; empty for a number that is no value.
std::string_view ToString(EEquipmentSlotType value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, EEquipmentSlotType& value);

} // namespace Brimhold::Enums
