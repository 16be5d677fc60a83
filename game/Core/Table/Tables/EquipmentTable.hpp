#pragma once
#include "Core/Table/Data/EquipmentData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The EquipmentData rows. Keyed by the equipment id; the forge picks ids of a slot and rarity from the keys.
class EquipmentTable : public Table<EquipmentData, int> {
public:
    std::string_view TypeName() const override { return "EquipmentTable"; }
};

} // namespace Brimhold
