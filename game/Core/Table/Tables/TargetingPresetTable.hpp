#pragma once
#include "Core/Table/Data/TargetingPresetData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The TargetingPresetData rows. Keyed by the ETargetingType number.
class TargetingPresetTable : public Table<TargetingPresetData, int> {
public:
    std::string_view TypeName() const override { return "TargetingPresetTable"; }
};

} // namespace Brimhold
