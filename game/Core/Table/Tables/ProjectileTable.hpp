#pragma once
#include "Core/Table/Data/ProjectileData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The ProjectileData rows. Keyed by the projectile id.
class ProjectileTable : public Table<ProjectileData, int> {
public:
    std::string_view TypeName() const override { return "ProjectileTable"; }
};

} // namespace Brimhold
