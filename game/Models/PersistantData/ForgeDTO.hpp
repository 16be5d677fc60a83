#pragma once
#include "Models/PersistantData/SaveRecord.hpp"
#include <cstdint>
#include <vector>

namespace Brimhold {

// The forge: its level, the upgrade presses and timer of that level, and the forged items that
// wait to be equipped or sold.
class ForgeDTO : public SaveRecord<ForgeDTO> {
public:
    std::int32_t Level = 0;
    // Upgrade presses made at this level.
    std::int32_t Upgrade = 0;
    // UTC ticks at which the running level-up timer ends; 0 while no timer runs.
    std::int64_t UpgradeEndTime = 0;
    // Instance ids of forged items not yet equipped or sold, oldest first.
    std::vector<std::int32_t> Slots;
    // Reserved (rarity numbers): always written empty and never read. Plain integers, so a stray
    // value in a file can never make the whole record unreadable.
    std::vector<std::int32_t> AutoSet;

    template <class V>
    void Visit(V& v) {
        v("Level", Level);
        v("Upgrade", Upgrade);
        v("UpgradeEndTime", UpgradeEndTime);
        v("Slots", Slots);
        v("AutoSet", AutoSet);
    }
};

} // namespace Brimhold
