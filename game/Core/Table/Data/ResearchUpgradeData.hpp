#pragma once
#include <string>

namespace Brimhold {

class RowReader;

// One level of a research node (kept in the set; research is not open yet). No system reads it.
class ResearchUpgradeData {
public:
    int Id() const { return _id; }
    int NodeId() const { return _nodeId; }
    int Level() const { return _level; }
    int UpgradeCost() const { return _upgradeCost; }
    int UpgradeDuration() const { return _upgradeDuration; }
    float EffectValue() const { return _effectValue; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static ResearchUpgradeData Read(RowReader& row);

private:
    int _id = 0;
    int _nodeId = 0;
    int _level = 0;
    int _upgradeCost = 0;
    int _upgradeDuration = 0;
    float _effectValue = 0.0f;
};

} // namespace Brimhold
