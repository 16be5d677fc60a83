/*
 * Turns one table row into a phase and checks that its parallel spawn lists can be indexed
 * together: entry i of each list describes the same spawn stream.
 */
#include "Core/Table/Data/PhaseData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"
#include <string>

namespace Brimhold {

PhaseData PhaseData::Read(RowReader& row) {
    PhaseData data;
    data._id = row.Int("Id");
    data._stage = row.Int("Stage");
    data._wave = row.Int("Wave");
    data._phase = row.Int("Phase");
    data._hpMultiplier = row.Float("HpMultiplier");
    data._atkMultiplier = row.Float("AtkMultiplier");
    data._enemyIds = row.IntList("EnemyIds");
    data._enemyCounts = row.IntList("EnemyCounts");
    data._spawnInterval = row.FloatList("SpawnInterval");
    // An id of 0 or below means no elite: CheckPhases looks the id up only above 0.
    data._eliteId = row.Int("EliteId");
    // The stage loop indexes both lists with every index of EnemyIds.
    if (data._enemyCounts.size() < data._enemyIds.size())
        row.Fail("EnemyCounts", "has " + std::to_string(data._enemyCounts.size()) +
                                    " entries but EnemyIds has " + std::to_string(data._enemyIds.size()));
    // Only a shorter list fails here. With three enemy ids, two intervals fail and four pass,
    // though BattleContentRules::CheckPhases then reports the unequal lengths.
    if (data._spawnInterval.size() < data._enemyIds.size())
        row.Fail("SpawnInterval", "has " + std::to_string(data._spawnInterval.size()) +
                                      " entries but EnemyIds has " + std::to_string(data._enemyIds.size()));
    for (int count : data._enemyCounts)
        if (count < 0) row.Fail("EnemyCounts", "counts must be 0 or more");
    return data;
}

} // namespace Brimhold
