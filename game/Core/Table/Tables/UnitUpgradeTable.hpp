#pragma once
#include "Core/Table/Data/UnitUpgradeData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The UnitUpgradeData rows. Keyed by unit id x 100 + level.
class UnitUpgradeTable : public Table<UnitUpgradeData, int> {
public:
    std::string_view TypeName() const override { return "UnitUpgradeTable"; }
};

} // namespace Brimhold
