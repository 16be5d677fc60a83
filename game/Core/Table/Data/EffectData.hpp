#pragma once
#include "Common/Enums/EEffect.hpp"
#include <string>

namespace Brimhold {

class RowReader;

// A status effect described for players; the battle uses its own constants. Keyed by the EEffect number;
// no system reads it.
class EffectData {
public:
    int Id() const { return _id; }
    Enums::EEffect EffectType() const { return _effectType; }
    const std::string& Name() const { return _name; }
    const std::string& Desc() const { return _desc; }
    float Value() const { return _value; }
    int Duration() const { return _duration; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static EffectData Read(RowReader& row);

private:
    int _id = 0;
    Enums::EEffect _effectType{};
    std::string _name;
    std::string _desc;
    float _value = 0.0f;
    int _duration = 0;
};

} // namespace Brimhold
