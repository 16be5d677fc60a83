#pragma once
#include "Models/RuntimeData/StatEntry.hpp"
#include <cstdint>
#include <vector>

namespace Brimhold {

// One owned equipment item as the inventory file holds it. Items never change after they are
// made; they are only added and removed.
struct EquipmentContainer {
    // A StatEntry with its member list for the save file (the same four members, in order).
    struct SavedStat : StatEntry {
        SavedStat() = default;
        SavedStat(const StatEntry& stat) : StatEntry(stat) {} // NOLINT: a stat is stored as it is

        template <class V>
        void Visit(V& v) {
            v("StatType", StatType);
            v("Value", Value);
            v("ModifierType", ModifierType);
            v("IsPercent", IsPercent);
        }
    };

    std::int32_t InstanceId = 0;
    std::int32_t Id = 0;
    std::int32_t Level = 0;
    // Main stats first, then sub stats; Value is the raw roll (the rarity factor comes later).
    std::vector<SavedStat> Stats;

    template <class V>
    void Visit(V& v) {
        v("InstanceId", InstanceId);
        v("Id", Id);
        v("Level", Level);
        v("Stats", Stats);
    }
};

} // namespace Brimhold
