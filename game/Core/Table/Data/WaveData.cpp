/*
 * Reads the stage, number and enemy factors of one wave; BattleContentRules::CheckStagesAndWaves
 * compares the key with StageId and Wave.
 */
#include "Core/Table/Data/WaveData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

WaveData WaveData::Read(RowReader& row) {
    WaveData data;
    data._id = row.Int("Id");
    data._stageId = row.Int("StageId");
    data._wave = row.Int("Wave");
    data._hpMultiplier = row.Float("HpMultiplier");
    data._atkMultiplier = row.Float("AtkMultiplier");
    return data;
}

} // namespace Brimhold
