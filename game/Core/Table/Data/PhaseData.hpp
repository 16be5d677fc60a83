#pragma once
#include <string>
#include <vector>

namespace Brimhold {

class RowReader;

// One phase of a wave: parallel spawn streams (enemy, count, interval) and an optional elite. Found by
// scanning DataList for a stage and wave, never by key.
class PhaseData {
public:
    int Id() const { return _id; }
    int Stage() const { return _stage; }
    int Wave() const { return _wave; }
    int Phase() const { return _phase; }
    float HpMultiplier() const { return _hpMultiplier; }
    float AtkMultiplier() const { return _atkMultiplier; }
    const std::vector<int>& EnemyIds() const { return _enemyIds; }
    const std::vector<int>& EnemyCounts() const { return _enemyCounts; }
    const std::vector<float>& SpawnInterval() const { return _spawnInterval; }
    int EliteId() const { return _eliteId; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static PhaseData Read(RowReader& row);

private:
    int _id = 0;
    int _stage = 0;
    int _wave = 0;
    int _phase = 0;
    float _hpMultiplier = 0.0f;
    float _atkMultiplier = 0.0f;
    std::vector<int> _enemyIds;
    std::vector<int> _enemyCounts;
    std::vector<float> _spawnInterval;
    int _eliteId = 0;
};

} // namespace Brimhold
