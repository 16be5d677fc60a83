#pragma once
#include "Common/Enums/ERarityType.hpp"
#include <string>

namespace Brimhold {

class RowReader;

// A cost per equipment rarity (kept in the set; no system reads it). Keyed by the rarity number; no system
// reads it.
class EquipmentCostData {
public:
    int Id() const { return _id; }
    Enums::ERarityType EquipmentRarity() const { return _equipmentRarity; }
    int EquipmentCost() const { return _equipmentCost; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static EquipmentCostData Read(RowReader& row);

private:
    int _id = 0;
    Enums::ERarityType _equipmentRarity{};
    int _equipmentCost = 0;
};

} // namespace Brimhold
