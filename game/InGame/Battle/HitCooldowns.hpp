#pragma once
#include <cstddef>
#include <vector>

namespace Brimhold {

// When each target of a periodic zone may be struck again, by instance id, in the zone's own time.
// Entries whose time has come are as good as absent, so they are dropped before the list would
// grow: it holds at most the targets struck within one cooldown and keeps its capacity, so a
// warm zone meeting new enemies allocates nothing.
class HitCooldowns {
public:
    // True (and the target's next time set to now + cooldown) when the target may be struck now.
    bool TryStrike(int id, float now, float cooldown);
    // A new life of the zone: every entry goes, the capacity stays.
    void Clear() { _entries.clear(); }
    std::size_t Size() const { return _entries.size(); }
    // Room for `count` entries (at least doubling when it grows).
    void Reserve(std::size_t count);

private:
    struct Entry {
        int Id;
        float Until;
    };
    void DropRunOut(float now);

    std::vector<Entry> _entries; // sorted by id
};

} // namespace Brimhold
