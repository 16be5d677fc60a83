#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include <string>

namespace Brimhold {

class RowReader;

// One level of the unit dungeon (key: the config's Id + level). Keyed by the unit dungeon config's Id +
// level.
class Dungeon_UnitData {
public:
    int Id() const { return _id; }
    int Level() const { return _level; }
    int EnemyId() const { return _enemyId; }
    float AtkMultiplier() const { return _atkMultiplier; }
    float HpMultiplier() const { return _hpMultiplier; }
    int AtkSpeedMultiplier() const { return _atkSpeedMultiplier; }
    Enums::ECurrencyType RewardId() const { return _rewardId; }
    int RewardAmount() const { return _rewardAmount; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static Dungeon_UnitData Read(RowReader& row);

private:
    int _id = 0;
    int _level = 0;
    int _enemyId = 0;
    float _atkMultiplier = 0.0f;
    float _hpMultiplier = 0.0f;
    int _atkSpeedMultiplier = 0;
    Enums::ECurrencyType _rewardId{};
    int _rewardAmount = 0;
};

} // namespace Brimhold
