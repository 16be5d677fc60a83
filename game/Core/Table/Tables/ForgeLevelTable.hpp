#pragma once
#include "Core/Table/Data/ForgeLevelData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The ForgeLevelData rows. Keyed by the forge level, from 0.
class ForgeLevelTable : public Table<ForgeLevelData, int> {
public:
    std::string_view TypeName() const override { return "ForgeLevelTable"; }
};

} // namespace Brimhold
