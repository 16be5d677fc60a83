#pragma once
#include <string>

namespace Brimhold {

class RowReader;

// One forge level: its rarity weights and the price and length of its upgrade. Keyed by the forge level,
// from 0.
class ForgeLevelData {
public:
    int Id() const { return _id; }
    int Weight_rarity() const { return _weight_rarity; }
    int Weight_level() const { return _weight_level; }
    int UpgradeCost() const { return _upgradeCost; }
    int UpgradeCount() const { return _upgradeCount; }
    int UpgradeDuration() const { return _upgradeDuration; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static ForgeLevelData Read(RowReader& row);

private:
    int _id = 0;
    int _weight_rarity = 0;
    int _weight_level = 0;
    int _upgradeCost = 0;
    int _upgradeCount = 0;
    int _upgradeDuration = 0;
};

} // namespace Brimhold
