#pragma once
#include "Core/Table/Data/EquipmentCostData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The EquipmentCostData rows. Keyed by the rarity number; no system reads it.
class EquipmentCostTable : public Table<EquipmentCostData, int> {
public:
    std::string_view TypeName() const override { return "EquipmentCostTable"; }
};

} // namespace Brimhold
