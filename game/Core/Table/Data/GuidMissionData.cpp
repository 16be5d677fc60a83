/*
 * Fills one mission row from its columns and returns it by value.
 */
#include "Core/Table/Data/GuidMissionData.hpp"
#include "Common/Enums/ECurrencyType.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

GuidMissionData GuidMissionData::Read(RowReader& row) {
    GuidMissionData data;
    data._id = row.Int("Id");
    data._name = row.Text("Name");
    data._missionType = row.Enum<Enums::EMissionType>("MissionType");
    data._targetCount = row.Int("TargetCount");
    data._isCumulative = row.Bool("IsCumulative");
    // EnumNumber gives the currency as a plain number to fit the int field, whereas
    // GuideMissionData stores an ECurrencyType.
    data._rewardCurrency = row.EnumNumber<Enums::ECurrencyType>("RewardCurrency");
    data._rewardAmount = row.Int("RewardAmount");
    return data;
}

} // namespace Brimhold
