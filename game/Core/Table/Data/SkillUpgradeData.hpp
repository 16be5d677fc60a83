#pragma once
#include <string>

namespace Brimhold {

class RowReader;

// A skill at one level (key skill id x 100 + level): its strength and the price of the next level. Keyed
// by skill id x 100 + level.
class SkillUpgradeData {
public:
    int Id() const { return _id; }
    int SkillId() const { return _skillId; }
    int Level() const { return _level; }
    int UpgradeCost() const { return _upgradeCost; }
    float DamageMultiplier() const { return _damageMultiplier; }
    int Interval() const { return _interval; }
    int SkillSkillId() const { return _skillSkillId; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static SkillUpgradeData Read(RowReader& row);

private:
    int _id = 0;
    int _skillId = 0;
    int _level = 0;
    int _upgradeCost = 0;
    float _damageMultiplier = 0.0f;
    int _interval = 0;
    int _skillSkillId = 0;
};

} // namespace Brimhold
