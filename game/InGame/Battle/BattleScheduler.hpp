#pragma once
#include "InGame/Battle/BattleAction.hpp"
#include <vector>

namespace Brimhold {

// Timed skill series (a second throw 0.1 s later, a throw every 0.3 s) on battle time. They run
// inside the battle step, so they never act on a field that is frozen or gone, and they repeat
// exactly headless and in the window.
class BattleScheduler {
public:
    // Room for the series a field runs at once (a few per skill and unit), kept from then on.
    static constexpr std::size_t ReservedEntries = 32;

    BattleScheduler();
    void After(float delay, BattleAction action);
    // Runs every action that has come due, in the order they were scheduled.
    void Tick(float dt);
    void Clear() { _pending.clear(); }
    std::size_t Count() const { return _pending.size(); }

private:
    struct Entry {
        float Remaining;
        BattleAction Action;
    };
    std::vector<Entry> _pending;
    std::vector<Entry> _due;
};

} // namespace Brimhold
