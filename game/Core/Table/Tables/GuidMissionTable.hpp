#pragma once
#include "Core/Table/Data/GuidMissionData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The GuidMissionData rows. No system reads it.
class GuidMissionTable : public Table<GuidMissionData, int> {
public:
    std::string_view TypeName() const override { return "GuidMissionTable"; }
};

} // namespace Brimhold
