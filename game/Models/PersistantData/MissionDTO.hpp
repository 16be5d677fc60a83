#pragma once
#include "Common/Enums/EMissionType.hpp"
#include "Models/PersistantData/SaveRecord.hpp"
#include <cstdint>
#include <vector>

namespace Brimhold {

// Mission progress in three scopes: since the first start, today (UTC) and for the guide chain.
// Each scope lists one entry per mission type ever counted in it, in the order of first counting.
class MissionDTO : public SaveRecord<MissionDTO> {
public:
    struct Entry {
        Enums::EMissionType Type = Enums::EMissionType::LoginDaily;
        std::int32_t Count = 0;

        template <class V>
        void Visit(V& v) {
            v("Type", Type);
            v("Count", Count);
        }
    };

    std::vector<Entry> TotalCounts;
    std::vector<Entry> DailyCounts;
    std::vector<Entry> GuideCounts;
    // The GuideMissionTable key of the current guide mission.
    std::int32_t CurGuideMissionIndex = 0;
    // Daily mission ids claimed today.
    std::vector<std::int32_t> ClaimedDailyIds;

    template <class V>
    void Visit(V& v) {
        v("TotalCounts", TotalCounts);
        v("DailyCounts", DailyCounts);
        v("GuideCounts", GuideCounts);
        v("CurGuideMissionIndex", CurGuideMissionIndex);
        v("ClaimedDailyIds", ClaimedDailyIds);
    }
};

} // namespace Brimhold
