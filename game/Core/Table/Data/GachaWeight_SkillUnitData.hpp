#pragma once
#include <string>
#include <vector>

namespace Brimhold {

class RowReader;

// Rarity weights of skill and unit draws at one dungeon level: entry i is the weight of rarity i. Keyed by
// the level of the dungeon that goes with the draw.
class GachaWeight_SkillUnitData {
public:
    int Id() const { return _id; }
    const std::vector<int>& RateList() const { return _rateList; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static GachaWeight_SkillUnitData Read(RowReader& row);

private:
    int _id = 0;
    std::vector<int> _rateList;
};

} // namespace Brimhold
