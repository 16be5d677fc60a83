#pragma once
#include "Core/Table/Data/ResearchUpgradeData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The ResearchUpgradeData rows. No system reads it.
class ResearchUpgradeTable : public Table<ResearchUpgradeData, int> {
public:
    std::string_view TypeName() const override { return "ResearchUpgradeTable"; }
};

} // namespace Brimhold
