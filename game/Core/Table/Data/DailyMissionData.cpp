/*
 * Turns one table row into a daily mission; the mission type and reward currency are parsed as
 * enums, the target count and reward amount as whole numbers.
 */
#include "Core/Table/Data/DailyMissionData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

DailyMissionData DailyMissionData::Read(RowReader& row) {
    DailyMissionData data;
    data._id = row.Int("Id");
    data._name = row.Text("Name");
    data._missionType = row.Enum<Enums::EMissionType>("MissionType");
    data._targetCount = row.Int("TargetCount");
    data._rewardCurrency = row.Enum<Enums::ECurrencyType>("RewardCurrency");
    data._rewardAmount = row.Int("RewardAmount");
    return data;
}

} // namespace Brimhold
