#pragma once
#include "Core/Table/Data/ResearchNodeData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The ResearchNodeData rows. No system reads it.
class ResearchNodeTable : public Table<ResearchNodeData, int> {
public:
    std::string_view TypeName() const override { return "ResearchNodeTable"; }
};

} // namespace Brimhold
