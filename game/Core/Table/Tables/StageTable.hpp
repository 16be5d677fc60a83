#pragma once
#include "Core/Table/Data/StageData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The StageData rows. Keyed by the stage level.
class StageTable : public Table<StageData, int> {
public:
    std::string_view TypeName() const override { return "StageTable"; }
};

} // namespace Brimhold
