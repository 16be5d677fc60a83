#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include "Common/Enums/EMissionType.hpp"
#include <string>

namespace Brimhold {

class RowReader;

// One step of the guide-mission chain (keyed by its index from 0). Keyed by the guide index, from 0.
class GuideMissionData {
public:
    int Id() const { return _id; }
    const std::string& Name() const { return _name; }
    Enums::EMissionType MissionType() const { return _missionType; }
    int TargetCount() const { return _targetCount; }
    bool IsCumulative() const { return _isCumulative; }
    Enums::ECurrencyType RewardCurrency() const { return _rewardCurrency; }
    int RewardAmount() const { return _rewardAmount; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static GuideMissionData Read(RowReader& row);

private:
    int _id = 0;
    std::string _name;
    Enums::EMissionType _missionType{};
    int _targetCount = 0;
    bool _isCumulative = false;
    Enums::ECurrencyType _rewardCurrency{};
    int _rewardAmount = 0;
};

} // namespace Brimhold
