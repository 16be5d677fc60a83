#pragma once
#include "Common/Enums/EDungeonType.hpp"
#include "Models/PersistantData/SaveRecord.hpp"
#include <cstdint>
#include <vector>

namespace Brimhold {

// The level reached in each dungeon, one entry per dungeon type. The dungeon system appends a
// missing type at level 1 when it starts.
class DungeonDTO : public SaveRecord<DungeonDTO> {
public:
    struct Entry {
        Enums::EDungeonType Type = Enums::EDungeonType::SkillDungeon;
        // From 1; the dungeon's level rows are keyed by its config's Id + this.
        std::int32_t Level = 1;

        template <class V>
        void Visit(V& v) {
            v("Type", Type);
            v("Level", Level);
        }
    };

    std::vector<Entry> Entries;

    template <class V>
    void Visit(V& v) {
        v("Entries", Entries);
    }
};

} // namespace Brimhold
