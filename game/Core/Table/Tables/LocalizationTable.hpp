#pragma once
#include "Core/Table/Data/LocalizationData.hpp"
#include "Core/Table/Scripts/Table.hpp"
#include <string>

namespace Brimhold {

// The LocalizationData rows. Keyed by the text key, exactly as written.
class LocalizationTable : public Table<LocalizationData, std::string> {
public:
    std::string_view TypeName() const override { return "LocalizationTable"; }
};

} // namespace Brimhold
