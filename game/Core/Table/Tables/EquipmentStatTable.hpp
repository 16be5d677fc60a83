#pragma once
#include "Core/Table/Data/EquipmentStatData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The EquipmentStatData rows. Keyed by the EStatType number.
class EquipmentStatTable : public Table<EquipmentStatData, int> {
public:
    std::string_view TypeName() const override { return "EquipmentStatTable"; }
};

} // namespace Brimhold
