/*
 * Assembles one research node from its columns.
 */
#include "Core/Table/Data/ResearchNodeData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

ResearchNodeData ResearchNodeData::Read(RowReader& row) {
    ResearchNodeData data;
    data._id = row.Int("Id");
    data._name = row.Text("Name");
    data._desc = row.Text("Desc");
    // A list, so one node can name several prerequisites. The ids are not looked up here, since
    // Read has just this one row at hand.
    data._prerequisiteNodes = row.IntList("PrerequisiteNodes");
    data._posX = row.Int("PosX");
    data._posY = row.Int("PosY");
    data._maxLevel = row.Int("MaxLevel");
    data._researchType = row.Enum<Enums::EResearchType>("ResearchType");
    data._iconSprite = row.Text("IconSprite");
    return data;
}

} // namespace Brimhold
