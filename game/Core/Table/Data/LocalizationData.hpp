#pragma once
#include <string>

namespace Brimhold {

class RowReader;

// One text key with its Korean and English texts. Keyed by the text key, exactly as written.
class LocalizationData {
public:
    const std::string& Id() const { return _id; }
    const std::string& Korean() const { return _korean; }
    const std::string& English() const { return _english; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static LocalizationData Read(RowReader& row);

private:
    std::string _id;
    std::string _korean;
    std::string _english;
};

} // namespace Brimhold
