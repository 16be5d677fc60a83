#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include "Common/Enums/ERarityType.hpp"
#include <string>

namespace Brimhold {

class RowReader;

// One summoned unit of the collection. Keyed by the unit id; listed by scanning DataList.
class UnitData {
public:
    int Id() const { return _id; }
    const std::string& Name() const { return _name; }
    const std::string& Desc() const { return _desc; }
    Enums::ERarityType Rarity() const { return _rarity; }
    const std::string& TargetType() const { return _targetType; }
    const std::string& SpriteImage() const { return _spriteImage; }
    const std::string& UnitPrefab() const { return _unitPrefab; }
    Enums::ECurrencyType Shard() const { return _shard; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static UnitData Read(RowReader& row);

private:
    int _id = 0;
    std::string _name;
    std::string _desc;
    Enums::ERarityType _rarity{};
    std::string _targetType;
    std::string _spriteImage;
    std::string _unitPrefab;
    Enums::ECurrencyType _shard{};
};

} // namespace Brimhold
