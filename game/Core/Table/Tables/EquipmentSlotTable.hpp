#pragma once
#include "Core/Table/Data/EquipmentSlotData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The EquipmentSlotData rows. Keyed by the EEquipmentSlotType number.
class EquipmentSlotTable : public Table<EquipmentSlotData, int> {
public:
    std::string_view TypeName() const override { return "EquipmentSlotTable"; }
};

} // namespace Brimhold
