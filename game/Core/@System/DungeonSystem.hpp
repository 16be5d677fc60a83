#pragma once
#include "Common/Enums/EDungeonType.hpp"
#include "Core/@System/PersistentSystem.hpp"
#include "InGame/Battle/DungeonSkillLoop.hpp"
#include "InGame/Battle/DungeonUnitLoop.hpp"
#include "Models/PersistantData/DungeonDTO.hpp"
#include "Models/RuntimeData/Reward.hpp"
#include "Models/RuntimeData/RuntimeDungeonData.hpp"
#include "core/Event.hpp"
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brimhold {

class DungeonData;

// The level of each dungeon, the entry into a run and its settlement, and the result of the last
// run for the stage HUD. Entering spends nothing: the info screen tests the ticket and only a
// sweep spends it. A cleared run pays its level row's reward and moves the dungeon one level up
// while a next row exists; the levels also pick the draw weights.
//
// It owns the two dungeon battle loops for the process: TryEnter prepares the type's loop, and
// the loop ends the run through Exit (cleared, failed or abandoned alike).
class DungeonSystem : public PersistentSystem<DungeonDTO> {
public:
    // Appends the missing dungeons at level 1, settles saved levels onto existing rows, builds
    // the runtime data, sets up the badges and hands cleared runs to the unlock system.
    void Init() override;

    // The current level of a dungeon. Throws for a type that has no entry (the defaults make
    // that unreachable for the two dungeons). A level-up replaces the data, so callers that keep
    // it see the level they asked at.
    std::shared_ptr<const RuntimeDungeonData> Get(Enums::EDungeonType type) const;

    // Starts a run of the dungeon's current level; false during a run, for an unknown type or
    // when the loop cannot prepare the level (its row or config is missing).
    bool TryEnter(Enums::EDungeonType type);
    // Ends the run in progress (ignored without one): pays a clear, raises OnDungeonExited while
    // the level is still the run's, levels up after a clear and writes every dirty record.
    void Exit(bool cleared);
    // The reward of a level row of the dungeon; nothing when the table has no such row.
    std::optional<Reward> GetReward(Enums::EDungeonType type, int id) const;
    // The info screen's sweep has spent the ticket and paid the reward.
    void NotifySwept();

    // The cleared run's rewards, handed out once; false when there are none.
    bool TryConsumePendingRewards(std::vector<Reward>& rewards);
    // Whether the last run failed; the flag clears on reading.
    bool TryConsumePendingFail();

    // "Root/Dungeon/SkillDungeon", "Root/Dungeon/UnitDungeon".
    static std::string RedDotPath(Enums::EDungeonType type);

    bool IsInDungeon() const { return _isInDungeon; }
    // The dungeon of the run in progress or of the last run (SkillDungeon before any).
    Enums::EDungeonType CurrentType() const { return _currentType; }
    // The level-row id of the run in progress or of the last run (0 before any).
    int CurrentDungeonId() const { return _currentDungeonId; }

    DungeonSkillLoop& SkillLoop() { return _skillLoop; }
    DungeonUnitLoop& UnitLoop() { return _unitLoop; }
    // The loop of the run in progress or of the last run.
    IBattleLoop& RuntimeLoop();
    // Leaves the run in progress as failed (the HUD's close button).
    void AbortRuntimeLoop();

    // The level-row id of the run entered.
    Engine::Event<int> OnDungeonEntered;
    // The level-row id and whether the run was cleared; raised before the level-up.
    Engine::Event<int, bool> OnDungeonExited;
    Engine::Event<> OnDungeonSwept;

protected:
    DungeonDTO CreateDefault() override;

private:
    void EnsureDefaultEntries();
    void BuildRuntimeData();
    // A saved level without a level row (below 1, or past the table's top) moves to the nearest
    // level that has one, so a hand-edited or outdated save cannot break entering or the draws.
    std::int32_t SettleLevel(Enums::EDungeonType type, std::int32_t level) const;
    bool HasLevelRow(Enums::EDungeonType type, std::int64_t level) const;
    void LevelUp(Enums::EDungeonType type);
    void SetUpRedDots();
    void EvaluateRedDot(const DungeonData& row, std::string_view path) const;
    void WireUnlocks();
    void FlushSaves();

    // Dungeon type to the index of its entry in the record (a type listed twice: the later wins).
    std::map<Enums::EDungeonType, std::size_t> _entries;
    std::map<Enums::EDungeonType, std::shared_ptr<const RuntimeDungeonData>> _dungeons;
    int _currentDungeonId = 0;
    bool _isInDungeon = false;
    Enums::EDungeonType _currentType = Enums::EDungeonType::SkillDungeon;
    std::vector<Reward> _pendingRewards;
    bool _pendingFail = false;
    DungeonSkillLoop _skillLoop;
    DungeonUnitLoop _unitLoop;
};

} // namespace Brimhold
