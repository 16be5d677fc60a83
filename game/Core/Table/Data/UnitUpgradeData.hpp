#pragma once
#include <string>

namespace Brimhold {

class RowReader;

// A unit at one level (key unit id x 100 + level): its strength and the price of the next level. Keyed by
// unit id x 100 + level.
class UnitUpgradeData {
public:
    int Id() const { return _id; }
    int UnitId() const { return _unitId; }
    int Level() const { return _level; }
    int UpgradeCost() const { return _upgradeCost; }
    float DamageMultiplier() const { return _damageMultiplier; }
    float Range() const { return _range; }
    int Interval() const { return _interval; }
    int UnitSkillId() const { return _unitSkillId; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static UnitUpgradeData Read(RowReader& row);

private:
    int _id = 0;
    int _unitId = 0;
    int _level = 0;
    int _upgradeCost = 0;
    float _damageMultiplier = 0.0f;
    float _range = 0.0f;
    int _interval = 0;
    int _unitSkillId = 0;
};

} // namespace Brimhold
