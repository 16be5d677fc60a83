#pragma once
#include "Common/Enums/ERarityType.hpp"
#include "Models/PersistantData/SaveRecord.hpp"
#include "Models/PersistantData/SkillContainer.hpp"
#include <vector>

namespace Brimhold {

// The skill collection: owned skills in the order they were obtained, and the best rarity ever
// obtained (the draw screen compares new draws with it).
class SkillInventoryDTO : public SaveRecord<SkillInventoryDTO> {
public:
    std::vector<SkillContainer> Items;
    Enums::ERarityType Higher = Enums::ERarityType::Common;

    template <class V>
    void Visit(V& v) {
        v("Items", Items);
        v("Higher", Higher);
    }
};

} // namespace Brimhold
