#pragma once
#include "Core/Table/Data/ForgeWeight_LevelData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The ForgeWeight_LevelData rows. Keyed by the forge level.
class ForgeWeight_LevelTable : public Table<ForgeWeight_LevelData, int> {
public:
    std::string_view TypeName() const override { return "ForgeWeight_LevelTable"; }
};

} // namespace Brimhold
