#include "InGame/Battle/BattleScheduler.hpp"

namespace Brimhold {

BattleScheduler::BattleScheduler() {
    _pending.reserve(ReservedEntries);
    _due.reserve(ReservedEntries);
}

void BattleScheduler::After(float delay, BattleAction action) {
    _pending.push_back({delay, std::move(action)});
}

void BattleScheduler::Tick(float dt) {
    _due.clear();
    std::size_t kept = 0;
    for (auto& entry : _pending) {
        entry.Remaining -= dt;
        if (entry.Remaining <= 1e-6f)
            _due.push_back(std::move(entry));
        else
            _pending[kept++] = std::move(entry);
    }
    _pending.resize(kept);
    // An action may schedule the next throw; it lands in _pending for a later step.
    for (auto& entry : _due) entry.Action();
    _due.clear();
}

} // namespace Brimhold
