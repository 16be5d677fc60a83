#pragma once
#include "Common/Enums/EMissionType.hpp"
#include <string>

namespace Brimhold {

class RowReader;

// The older form of the guide-mission rows (kept in the set; no system reads it). No system reads it.
class GuidMissionData {
public:
    int Id() const { return _id; }
    const std::string& Name() const { return _name; }
    Enums::EMissionType MissionType() const { return _missionType; }
    int TargetCount() const { return _targetCount; }
    bool IsCumulative() const { return _isCumulative; }
    int RewardCurrency() const { return _rewardCurrency; }
    int RewardAmount() const { return _rewardAmount; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static GuidMissionData Read(RowReader& row);

private:
    int _id = 0;
    std::string _name;
    Enums::EMissionType _missionType{};
    int _targetCount = 0;
    bool _isCumulative = false;
    int _rewardCurrency = 0;
    int _rewardAmount = 0;
};

} // namespace Brimhold
