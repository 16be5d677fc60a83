#pragma once
#include "Core/Table/Data/EnemyData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The EnemyData rows. Keyed by the enemy id.
class EnemyTable : public Table<EnemyData, int> {
public:
    std::string_view TypeName() const override { return "EnemyTable"; }
};

} // namespace Brimhold
