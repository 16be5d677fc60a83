#pragma once
#include "Common/Enums/EEquipmentSlotType.hpp"
#include <string>
#include <vector>

namespace Brimhold {

class RowReader;

// One equipment slot: the stat rows every item of it rolls, and those its sub stats are picked from. Keyed
// by the EEquipmentSlotType number.
class EquipmentSlotData {
public:
    int Id() const { return _id; }
    Enums::EEquipmentSlotType Type() const { return _type; }
    const std::string& Name() const { return _name; }
    const std::vector<int>& MainStat() const { return _mainStat; }
    const std::vector<int>& SubStat() const { return _subStat; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static EquipmentSlotData Read(RowReader& row);

private:
    int _id = 0;
    Enums::EEquipmentSlotType _type{};
    std::string _name;
    std::vector<int> _mainStat;
    std::vector<int> _subStat;
};

} // namespace Brimhold
