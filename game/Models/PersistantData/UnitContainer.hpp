#pragma once
#include <cstdint>

namespace Brimhold {

// One owned unit as saved in the unit collection.
struct UnitContainer {
    std::int32_t Id = 0;    // UnitTable key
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
