#pragma once
#include "InGame/Battle/BattleCallback.hpp"

namespace Brimhold {

// A timed series' next step (BattleScheduler).
using BattleAction = BattleCallback<void()>;

} // namespace Brimhold
