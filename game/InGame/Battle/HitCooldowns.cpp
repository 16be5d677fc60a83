/*
 * Decides whether a target may be struck again, by binary search in a list that insertion keeps
 * sorted by id. A strike at 2.0 with cooldown 0.5 blocks that id until 2.5, when it may be struck
 * again.
 */
#include "InGame/Battle/HitCooldowns.hpp"
#include "core/ReserveAtLeast.hpp"
#include <algorithm>

namespace Brimhold {

bool HitCooldowns::TryStrike(int id, float now, float cooldown) {
    auto at = std::lower_bound(_entries.begin(), _entries.end(), id,
                               [](const Entry& e, int key) { return e.Id < key; });
    if (at != _entries.end() && at->Id == id) {
        if (now < at->Until) return false;
        at->Until = now + cooldown;
        return true;
    }
    if (_entries.size() == _entries.capacity()) {
        DropRunOut(now);
        // Dropping entries shifts the rest and invalidates the iterator, so the insertion point is
        // searched again.
        at = std::lower_bound(_entries.begin(), _entries.end(), id,
                              [](const Entry& e, int key) { return e.Id < key; });
    }
    _entries.insert(at, Entry{id, now + cooldown});
    return true;
}

void HitCooldowns::Reserve(std::size_t count) { Engine::ReserveAtLeast(_entries, count); }

void HitCooldowns::DropRunOut(float now) {
    std::erase_if(_entries, [now](const Entry& e) { return !(now < e.Until); });
}

} // namespace Brimhold
