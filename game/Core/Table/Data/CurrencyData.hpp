#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include <string>

namespace Brimhold {

class RowReader;

// One wallet currency: its icon wherever a cost or reward is shown. Keyed by the ECurrencyType number.
class CurrencyData {
public:
    int Id() const { return _id; }
    Enums::ECurrencyType Currency() const { return _currency; }
    const std::string& Name() const { return _name; }
    const std::string& Desc() const { return _desc; }
    const std::string& IconImage() const { return _iconImage; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static CurrencyData Read(RowReader& row);

private:
    int _id = 0;
    Enums::ECurrencyType _currency{};
    std::string _name;
    std::string _desc;
    std::string _iconImage;
};

} // namespace Brimhold
