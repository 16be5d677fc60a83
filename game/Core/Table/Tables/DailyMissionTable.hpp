#pragma once
#include "Core/Table/Data/DailyMissionData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The DailyMissionData rows. Keyed by the daily mission id.
class DailyMissionTable : public Table<DailyMissionData, int> {
public:
    std::string_view TypeName() const override { return "DailyMissionTable"; }
};

} // namespace Brimhold
