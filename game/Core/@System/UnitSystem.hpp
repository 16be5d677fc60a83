/*
 * Binds the shared CollectionSystem template to units: the traits name the record, row and runtime
 * types and supply the texts and the red-dot root, and UnitSystem adds a named accessor.
 */
#pragma once
#include "Core/@System/CollectionSystem.hpp"
#include "Models/PersistantData/UnitInventoryDTO.hpp"
#include <vector>

namespace Brimhold {

class RuntimeUnitData;
class UnitData;
class UnitTable;
class UnitUpgradeData;
class UnitUpgradeTable;

struct UnitCollectionTraits {
    using Record = UnitInventoryDTO;
    using Container = UnitContainer;
    using Row = UnitData;
    using RowTable = UnitTable;
    using UpgradeRow = UnitUpgradeData;
    using UpgradeTable = UnitUpgradeTable;
    using Runtime = RuntimeUnitData;
    static constexpr const char* Tag = "UnitSystem";
    static constexpr const char* Noun = "unit";
    static constexpr const char* RowTableName = "UnitTable";
    static constexpr const char* UpgradeTableName = "UnitUpgradeTable";
    static constexpr const char* RedDotRoot = "Root/Loadout/Unit";
};

// Stops each includer from instantiating the template itself; one source file must hold the
// matching explicit instantiation, or linking fails.
extern template class CollectionSystem<UnitCollectionTraits>;

// The player's unit collection, saved as UnitInventoryDTO.
class UnitSystem : public CollectionSystem<UnitCollectionTraits> {
public:
    const std::vector<UnitContainer>& units() const { return Items(); }
};

} // namespace Brimhold
