#pragma once
#include "Common/Enums/ERarityType.hpp"
#include "Models/PersistantData/SaveRecord.hpp"
#include "Models/PersistantData/UnitContainer.hpp"
#include <vector>

namespace Brimhold {

// The unit collection: owned units in the order they were obtained, and the best rarity ever
// obtained (the draw screen compares new draws with it).
class UnitInventoryDTO : public SaveRecord<UnitInventoryDTO> {
public:
    std::vector<UnitContainer> Items;
    Enums::ERarityType Higher = Enums::ERarityType::Common;

    template <class V>
    void Visit(V& v) {
        v("Items", Items);
        v("Higher", Higher);
    }
};

} // namespace Brimhold
