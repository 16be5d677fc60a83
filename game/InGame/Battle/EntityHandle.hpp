#pragma once
#include <cstdint>

namespace Brimhold {

// A reference from one battle entity (or an attack record) to another. The instance id is fresh
// for every spawn and the world serial for every battle world, so a handle to an enemy that has
// since been pooled and serves a new enemy, or to an entity of an earlier battle scene, resolves
// to nothing instead of to the wrong entity.
struct EntityHandle {
    std::uint32_t World = 0;
    int InstanceId = 0;

    bool IsSet() const { return InstanceId != 0; }
    constexpr bool operator==(const EntityHandle&) const = default;
};

} // namespace Brimhold
