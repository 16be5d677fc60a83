#pragma once
#include <string>

namespace Brimhold {

class RowReader;

// One wave (key stage x 10000 + wave x 100): enemy factors. Keyed by stage x 10000 + wave x 100.
class WaveData {
public:
    int Id() const { return _id; }
    int StageId() const { return _stageId; }
    int Wave() const { return _wave; }
    float HpMultiplier() const { return _hpMultiplier; }
    float AtkMultiplier() const { return _atkMultiplier; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static WaveData Read(RowReader& row);

private:
    int _id = 0;
    int _stageId = 0;
    int _wave = 0;
    float _hpMultiplier = 0.0f;
    float _atkMultiplier = 0.0f;
};

} // namespace Brimhold
