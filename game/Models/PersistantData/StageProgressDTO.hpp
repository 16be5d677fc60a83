#pragma once
#include "Models/PersistantData/SaveRecord.hpp"
#include <cstdint>

namespace Brimhold {

// Where the player stands in the stages.
class StageProgressDTO : public SaveRecord<StageProgressDTO> {
public:
    std::int32_t Level = 1;
    // Within the stage, from 1.
    std::int32_t Wave = 1;
    // The boss phase of the current wave has been reached at least once.
    bool BossEncountered = false;
    // Skip-to-boss has been used at least once; never reset.
    bool BossSkipUsed = false;

    template <class V>
    void Visit(V& v) {
        v("Level", Level);
        v("Wave", Wave);
        v("BossEncountered", BossEncountered);
        v("BossSkipUsed", BossSkipUsed);
    }
};

} // namespace Brimhold
