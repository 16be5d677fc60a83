/*
 * Reads one stage row; BattleContentRules::CheckStageMultipliers multiplies its two factors with
 * those of the wave and phase rows of the same stage.
 */
#include "Core/Table/Data/StageData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

StageData StageData::Read(RowReader& row) {
    StageData data;
    data._id = row.Int("Id");
    data._name = row.Text("Name");
    data._hpMultiplier = row.Float("HpMultiplier");
    data._atkMultiplier = row.Float("AtkMultiplier");
    data._stageImage = row.Text("StageImage");
    data._objectImage = row.Text("ObjectImage");
    return data;
}

} // namespace Brimhold
