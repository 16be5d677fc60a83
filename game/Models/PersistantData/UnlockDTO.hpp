#pragma once
#include "Models/PersistantData/SaveRecord.hpp"
#include <cstdint>
#include <vector>

namespace Brimhold {

// Content unlocks: the EUnlockType numbers unlocked so far, in unlocking order, and one progress
// value per EContentsCondition number (the unlock system pads the list to one entry each).
class UnlockDTO : public SaveRecord<UnlockDTO> {
public:
    std::vector<std::int32_t> Unlocks;
    std::vector<std::int32_t> ConditionProgress;

    template <class V>
    void Visit(V& v) {
        v("Unlocks", Unlocks);
        v("ConditionProgress", ConditionProgress);
    }
};

} // namespace Brimhold
