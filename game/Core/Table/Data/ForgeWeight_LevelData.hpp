#pragma once
#include <string>

namespace Brimhold {

class RowReader;

// The item levels one forge level draws (triangular over MinLevel..MaxLevel, mode ModeLevel). Keyed by the
// forge level.
class ForgeWeight_LevelData {
public:
    int Id() const { return _id; }
    int ForgeLevel() const { return _forgeLevel; }
    int MinLevel() const { return _minLevel; }
    int MaxLevel() const { return _maxLevel; }
    int ModeLevel() const { return _modeLevel; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static ForgeWeight_LevelData Read(RowReader& row);

private:
    int _id = 0;
    int _forgeLevel = 0;
    int _minLevel = 0;
    int _maxLevel = 0;
    int _modeLevel = 0;
};

} // namespace Brimhold
