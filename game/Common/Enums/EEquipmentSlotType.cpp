/*
 * Maps the equipment slots to their names for listing, printing and parsing, with both conversions
 * handed to EnumRange.
 */
#include "Common/Enums/EEquipmentSlotType.hpp"
#include "Common/Enums/EnumRange.hpp"

namespace Brimhold::Enums {

namespace {
// Row order is the order in which callers of EnumEntries see the slots, from Weapon to Wing. A
// slot without a row would be absent from that list.
constexpr Enums::EnumEntry<EEquipmentSlotType> kEntries[] = {
    {EEquipmentSlotType::Weapon, "Weapon"},   {EEquipmentSlotType::Helmet, "Helmet"},
    {EEquipmentSlotType::Robe, "Robe"},       {EEquipmentSlotType::Boots, "Boots"},
    {EEquipmentSlotType::Gloves, "Gloves"},   {EEquipmentSlotType::Ring, "Ring"},
    {EEquipmentSlotType::Pendant, "Pendant"}, {EEquipmentSlotType::Wing, "Wing"}};
} // namespace

std::span<const Enums::EnumEntry<EEquipmentSlotType>> EnumEntries(EEquipmentSlotType) { return kEntries; }

std::string_view ToString(EEquipmentSlotType value) { return Enums::EnumRange::NameOf(value); }

bool TryParse(std::string_view name, EEquipmentSlotType& value) {
    return Enums::EnumRange::TryParseName(name, value);
}

} // namespace Brimhold::Enums
