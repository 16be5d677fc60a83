#pragma once
#include "Common/Enums/EResearchType.hpp"
#include <string>
#include <vector>

namespace Brimhold {

class RowReader;

// One node of the research tree (kept in the set; research is not open yet). No system reads it.
class ResearchNodeData {
public:
    int Id() const { return _id; }
    const std::string& Name() const { return _name; }
    const std::string& Desc() const { return _desc; }
    const std::vector<int>& PrerequisiteNodes() const { return _prerequisiteNodes; }
    int PosX() const { return _posX; }
    int PosY() const { return _posY; }
    int MaxLevel() const { return _maxLevel; }
    Enums::EResearchType ResearchType() const { return _researchType; }
    const std::string& IconSprite() const { return _iconSprite; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static ResearchNodeData Read(RowReader& row);

private:
    int _id = 0;
    std::string _name;
    std::string _desc;
    std::vector<int> _prerequisiteNodes;
    int _posX = 0;
    int _posY = 0;
    int _maxLevel = 0;
    Enums::EResearchType _researchType{};
    std::string _iconSprite;
};

} // namespace Brimhold
