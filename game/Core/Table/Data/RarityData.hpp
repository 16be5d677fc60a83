#pragma once
#include "Common/Enums/ERarityType.hpp"
#include <string>

namespace Brimhold {

class RowReader;

// One rarity: its stat factor, sub-stat tries, name and colour. Keyed by the ERarityType number.
class RarityData {
public:
    int Id() const { return _id; }
    Enums::ERarityType Rarity() const { return _rarity; }
    float RarityValue() const { return _rarityValue; }
    int MaxStatCount() const { return _maxStatCount; }
    float StatChance() const { return _statChance; }
    const std::string& Name() const { return _name; }
    const std::string& ColorCode() const { return _colorCode; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static RarityData Read(RowReader& row);

private:
    int _id = 0;
    Enums::ERarityType _rarity{};
    float _rarityValue = 0.0f;
    int _maxStatCount = 0;
    float _statChance = 0.0f;
    std::string _name;
    std::string _colorCode;
};

} // namespace Brimhold
