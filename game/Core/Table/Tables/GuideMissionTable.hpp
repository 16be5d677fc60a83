#pragma once
#include "Core/Table/Data/GuideMissionData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The GuideMissionData rows. Keyed by the guide index, from 0.
class GuideMissionTable : public Table<GuideMissionData, int> {
public:
    std::string_view TypeName() const override { return "GuideMissionTable"; }
};

} // namespace Brimhold
