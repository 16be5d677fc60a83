#pragma once
#include "Core/Table/Data/RarityData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The RarityData rows. Keyed by the ERarityType number.
class RarityTable : public Table<RarityData, int> {
public:
    std::string_view TypeName() const override { return "RarityTable"; }
};

} // namespace Brimhold
