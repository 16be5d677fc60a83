#pragma once
#include "Common/Enums/EContentsCondition.hpp"
#include "Common/Enums/EUnlockType.hpp"
#include <string>

namespace Brimhold {

class RowReader;

// One unlock rule: the content, the progress kind it waits for and the value that opens it. Keyed by the
// EUnlockType number of ContentsType.
class ContentsUnlockData {
public:
    int Id() const { return _id; }
    Enums::EUnlockType ContentsType() const { return _contentsType; }
    Enums::EContentsCondition Condition() const { return _condition; }
    int Count() const { return _count; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static ContentsUnlockData Read(RowReader& row);

private:
    int _id = 0;
    Enums::EUnlockType _contentsType{};
    Enums::EContentsCondition _condition{};
    int _count = 0;
};

} // namespace Brimhold
