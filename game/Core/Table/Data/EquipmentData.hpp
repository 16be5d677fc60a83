#pragma once
#include "Common/Enums/EEquipmentSlotType.hpp"
#include "Common/Enums/ERarityType.hpp"
#include <string>

namespace Brimhold {

class RowReader;

// One forgeable item (id 10000 + 1000 x slot + 100 x rarity + n) or the base weapon (id 0). Keyed by the
// equipment id; the forge picks ids of a slot and rarity from the keys.
class EquipmentData {
public:
    int Id() const { return _id; }
    const std::string& Name() const { return _name; }
    Enums::EEquipmentSlotType SlotType() const { return _slotType; }
    Enums::ERarityType Rarity() const { return _rarity; }
    int Price() const { return _price; }
    const std::string& Sprite() const { return _sprite; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static EquipmentData Read(RowReader& row);

private:
    int _id = 0;
    std::string _name;
    Enums::EEquipmentSlotType _slotType{};
    Enums::ERarityType _rarity{};
    int _price = 0;
    std::string _sprite;
};

} // namespace Brimhold
