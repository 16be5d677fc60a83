#pragma once
#include "Models/PersistantData/SaveRecord.hpp"
#include <cstdint>

namespace Brimhold {

// The idle-reward timer: when the reward was last claimed (at first start: when the save was
// made), in UTC ticks, and whether a claim ever found the clock set back behind that stamp.
class OfflineDTO : public SaveRecord<OfflineDTO> {
public:
    std::int64_t TimeStamp = 0;
    // Set for good: a rolled-back clock locks the idle reward.
    bool TamperDetected = false;

    template <class V>
    void Visit(V& v) {
        v("TimeStamp", TimeStamp);
        v("TamperDetected", TamperDetected);
    }
};

} // namespace Brimhold
