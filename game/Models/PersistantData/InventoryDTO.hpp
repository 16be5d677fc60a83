#pragma once
#include "Models/PersistantData/EquipmentContainer.hpp"
#include "Models/PersistantData/SaveRecord.hpp"
#include <cstdint>
#include <vector>

namespace Brimhold {

// Every owned equipment item, in the order of creation, and the instance id the next one gets
// (0 is never handed out; ids are never reused).
class InventoryDTO : public SaveRecord<InventoryDTO> {
public:
    std::int32_t NextInstanceId = 1;
    std::vector<EquipmentContainer> Items;

    template <class V>
    void Visit(V& v) {
        v("NextInstanceId", NextInstanceId);
        v("Items", Items);
    }
};

} // namespace Brimhold
