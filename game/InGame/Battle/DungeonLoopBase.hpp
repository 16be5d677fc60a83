#pragma once
#include "InGame/Battle/IBattleLoop.hpp"

namespace Brimhold {

// What both dungeon runs share: a run ends exactly once, through EndDungeon, which reports the end,
// exits the dungeon (rewards, level, flush) and on a clear goes back to the stage.
class DungeonLoopBase : public IBattleLoop {
public:
    void Abort() { EndDungeon(false); }
    void NotifyHeroDied() override { EndDungeon(false); }
    bool IsEnded() const { return _ended; }

protected:
    // A prepared run starts not ended.
    void BeginRun() { _ended = false; }
    void EndDungeon(bool success);

private:
    bool _ended = false;
};

} // namespace Brimhold
