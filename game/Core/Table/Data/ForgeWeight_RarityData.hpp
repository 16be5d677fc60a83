#pragma once
#include <string>
#include <vector>

namespace Brimhold {

class RowReader;

// Rarity weights of the forge: entry i is the weight of the rarity numbered i. Keyed by
// ForgeLevelData.Weight_rarity.
class ForgeWeight_RarityData {
public:
    int Id() const { return _id; }
    const std::vector<int>& RateList() const { return _rateList; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static ForgeWeight_RarityData Read(RowReader& row);

private:
    int _id = 0;
    std::vector<int> _rateList;
};

} // namespace Brimhold
