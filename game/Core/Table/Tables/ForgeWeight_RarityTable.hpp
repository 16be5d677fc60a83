#pragma once
#include "Core/Table/Data/ForgeWeight_RarityData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The ForgeWeight_RarityData rows. Keyed by ForgeLevelData.Weight_rarity.
class ForgeWeight_RarityTable : public Table<ForgeWeight_RarityData, int> {
public:
    std::string_view TypeName() const override { return "ForgeWeight_RarityTable"; }
};

} // namespace Brimhold
