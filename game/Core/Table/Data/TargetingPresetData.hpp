#pragma once
#include <string>

namespace Brimhold {

class RowReader;

// The weights by which one targeting type scores candidate enemies. Keyed by the ETargetingType number.
class TargetingPresetData {
public:
    int Id() const { return _id; }
    int Tier() const { return _tier; }
    float Proximity() const { return _proximity; }
    float Finishability() const { return _finishability; }
    float Sticky() const { return _sticky; }
    float Overkill() const { return _overkill; }
    int Random() const { return _random; }
    int Cluster() const { return _cluster; }
    float Age() const { return _age; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static TargetingPresetData Read(RowReader& row);

private:
    int _id = 0;
    int _tier = 0;
    float _proximity = 0.0f;
    float _finishability = 0.0f;
    float _sticky = 0.0f;
    float _overkill = 0.0f;
    int _random = 0;
    int _cluster = 0;
    float _age = 0.0f;
};

} // namespace Brimhold
