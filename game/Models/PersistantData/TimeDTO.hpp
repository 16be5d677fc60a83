#pragma once
#include "Models/PersistantData/SaveRecord.hpp"
#include <cstdint>

namespace Brimhold {

// The daily-reset clock: when the UTC day was last found to have changed, or the app last quit
// on the same UTC day. Ticks are 100 ns since 0001-01-01 UTC.
class TimeDTO : public SaveRecord<TimeDTO> {
public:
    std::int64_t LastDailyTicks = 0;

    template <class V>
    void Visit(V& v) {
        v("LastDailyTicks", LastDailyTicks);
    }
};

} // namespace Brimhold
