#pragma once
#include "Core/Table/Data/UnitData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The UnitData rows. Keyed by the unit id; listed by scanning DataList.
class UnitTable : public Table<UnitData, int> {
public:
    std::string_view TypeName() const override { return "UnitTable"; }
};

} // namespace Brimhold
