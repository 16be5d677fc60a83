#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include "Common/Enums/EDungeonType.hpp"
#include "Common/Enums/EUnlockType.hpp"
#include <string>

namespace Brimhold {

class RowReader;

// One dungeon: its entry key and unlock. Keyed by the EDungeonType number.
class DungeonData {
public:
    int Id() const { return _id; }
    Enums::EDungeonType Type() const { return _type; }
    Enums::ECurrencyType RequiredToken() const { return _requiredToken; }
    int RequiredAmount() const { return _requiredAmount; }
    const std::string& Name() const { return _name; }
    const std::string& Description() const { return _description; }
    const std::string& Sprite() const { return _sprite; }
    int DungeonId() const { return _dungeonId; }
    Enums::EUnlockType Condition() const { return _condition; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static DungeonData Read(RowReader& row);

private:
    int _id = 0;
    Enums::EDungeonType _type{};
    Enums::ECurrencyType _requiredToken{};
    int _requiredAmount = 0;
    std::string _name;
    std::string _description;
    std::string _sprite;
    int _dungeonId = 0;
    Enums::EUnlockType _condition{};
};

} // namespace Brimhold
