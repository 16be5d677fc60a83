#pragma once
#include <cstdint>

namespace Brimhold {

// One owned skill as saved in the skill collection.
struct SkillContainer {
    std::int32_t Id = 0;    // SkillTable key
    std::int32_t Level = 0; // upgrade level, from 0
    bool Seen = false;      // the player has opened its info

    template <class V>
    void Visit(V& v) {
        v("Id", Id);
        v("Level", Level);
        v("Seen", Seen);
    }
};

} // namespace Brimhold
