#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include <string>

namespace Brimhold {

class RowReader;

// One level of the skill dungeon (key: the config's Id + level). Keyed by the skill dungeon config's Id +
// level.
class Dungeon_SkillData {
public:
    int Id() const { return _id; }
    int Level() const { return _level; }
    int EnemyId() const { return _enemyId; }
    int EnemyCount() const { return _enemyCount; }
    float HpMultiplier() const { return _hpMultiplier; }
    Enums::ECurrencyType RewardId() const { return _rewardId; }
    int RewardAmount() const { return _rewardAmount; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static Dungeon_SkillData Read(RowReader& row);

private:
    int _id = 0;
    int _level = 0;
    int _enemyId = 0;
    int _enemyCount = 0;
    float _hpMultiplier = 0.0f;
    Enums::ECurrencyType _rewardId{};
    int _rewardAmount = 0;
};

} // namespace Brimhold
