#pragma once
#include <string>

namespace Brimhold {

class RowReader;

// One stage (keyed by its level): enemy factors and the backdrop. Keyed by the stage level.
class StageData {
public:
    int Id() const { return _id; }
    const std::string& Name() const { return _name; }
    float HpMultiplier() const { return _hpMultiplier; }
    float AtkMultiplier() const { return _atkMultiplier; }
    const std::string& StageImage() const { return _stageImage; }
    const std::string& ObjectImage() const { return _objectImage; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static StageData Read(RowReader& row);

private:
    int _id = 0;
    std::string _name;
    float _hpMultiplier = 0.0f;
    float _atkMultiplier = 0.0f;
    std::string _stageImage;
    std::string _objectImage;
};

} // namespace Brimhold
