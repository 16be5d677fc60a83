#pragma once
#include "Common/Enums/EDungeonType.hpp"
#include "Common/Enums/EEnemyType.hpp"
#include "Common/Enums/EMissionType.hpp"
#include "Common/Utils/EventDictionaryWrapper.hpp"
#include "Core/@System/PersistentSystem.hpp"
#include "Models/PersistantData/MissionDTO.hpp"
#include "Models/RuntimeData/Reward.hpp"
#include "core/Event.hpp"
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Brimhold {

class DailyMissionData;
class GuideMissionData;

// Counts what the player does, per mission type, in three scopes at once: a total that never
// resets, a daily count cleared when the UTC day changes, and a guide count for the guide chain
// (one guide mission at a time, in table order). Daily missions are claimed once a day each,
// guide missions in order. A claim only decides and hands back the reward: the mission slot and
// the guide widget credit it and write the records.
//
// Counts saturate at the ends of a signed 32-bit integer: a long idle run must never wrap a
// count round to a negative number and un-complete a mission.
//
// Sources: the forge, the loadout, the dungeons, the draws and the day change reach it through
// their events, wired in Init. The stage loop and the rewarded-ad system call the Handle... entry
// points from their own wiring.
class MissionSystem : public PersistentSystem<MissionDTO> {
public:
    static constexpr std::string_view GuidePath = "Root/Guide";

    // Indexes the three scopes, hooks the count sources, sets up the badges and records the
    // current combat power.
    void Init() override;

    // Adds amount to the type's count in all three scopes (an entry is made on first use), then
    // refreshes the guide badge, raises OnAnyDailyMissionChanged and the three count events.
    void AddCount(Enums::EMissionType type, std::int32_t amount);
    // Raises each scope's count to value where it is lower; raises nothing when none changed.
    void RecordMax(Enums::EMissionType type, std::int32_t value);

    // 0 for a type never counted in the scope.
    std::int32_t GetTotalCount(Enums::EMissionType type) const;
    std::int32_t GetDailyCount(Enums::EMissionType type) const;
    std::int32_t GetGuideCount(Enums::EMissionType type) const;

    std::int32_t CurGuideMissionIndex() const { return _data->CurGuideMissionIndex; }
    // The guide count of the current guide mission's type; 0 once the chain is finished.
    std::int32_t CurGuideMissionCount() const;
    // True when the current guide mission's count has reached its target (a claim would pay).
    bool IsCurGuideMissionDone() const;
    bool IsDailyClaimed(int id) const;

    // The claims. reward is (Gold, 0) unless the claim succeeds.
    bool TryCompleteDailyMission(int id, Reward& reward);
    // A claim with too low a count raises OnGuideMissionHint with the mission's type.
    bool TryCompleteGuideMission(Reward& reward);

    // Clears today's counts and claims (on the time system's day change).
    void ResetDaily();

    static std::string DailyRedDotPath(int id);
    static std::string GuideRedDotPath() { return std::string(GuidePath); }

    // Count sources. The amounts are what the sources report.
    void HandleForged(int amount);
    void HandleForgeLevelUp(int level);
    void HandleCombatPowerChanged(float previous, float current);
    // Stage battles only: a boss counts KillEnemy, then KillBoss.
    void HandleEnemyKilled(Enums::EEnemyType type);
    void HandleWaveEnded(int wave, bool success);
    // The last wave of a stage was cleared.
    void HandleStageEnded();
    void HandleDungeonExited(Enums::EDungeonType type, bool cleared);
    void HandleDungeonSwept();
    void HandleSkillDrawn(int count);
    void HandleUnitDrawn(int count);
    // A rewarded ad was watched to its reward.
    void HandleRewardWatched(std::string_view placement);

    // Any count or daily claim changed.
    Engine::Event<> OnAnyDailyMissionChanged;
    // The index of the guide mission just completed.
    Engine::Event<int> OnGuideMissionCompleted;
    // A guide claim came too early: the type of the mission still to do.
    Engine::Event<Enums::EMissionType> OnGuideMissionHint;
    // Keyed by type: the scope's new count.
    EventDictionaryWrapper<Enums::EMissionType, int> OnTotalCountChanged;
    EventDictionaryWrapper<Enums::EMissionType, int> OnDailyCountChanged;
    EventDictionaryWrapper<Enums::EMissionType, int> OnGuideCountChanged;

    // a + b clamped to the signed 32-bit range.
    static std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);
    // The combat power as a count: fraction dropped, clamped, 0 for a value that is no number.
    static std::int32_t TruncateCombatPower(float value);

protected:
    MissionDTO CreateDefault() override;

private:
    using Index = std::unordered_map<Enums::EMissionType, std::size_t>;
    using Entries = std::vector<MissionDTO::Entry>;

    void RepairRecord();
    void BuildIndices();
    void SubscribeSources();
    void SubscribeForge();
    void SubscribeLoadout();
    void SubscribeDungeons();
    void SubscribeDraws();
    void SubscribeUnlocks();
    void SubscribeStage();
    void SubscribeDayChange();

    // The scope's entry of the type, appended with count 0 on first use.
    static MissionDTO::Entry& EntryFor(Entries& list, Index& index, Enums::EMissionType type);
    static std::int32_t CountIn(const Entries& list, const Index& index, Enums::EMissionType type);
    // The badge refresh and the events after a count changed, then the deferred mark.
    void RaiseCountChanged(Enums::EMissionType type);

    const DailyMissionData* FindDaily(int id) const;
    const GuideMissionData* FindGuide(std::int32_t index) const;
    bool IsDailyClaimable(const DailyMissionData& row) const;
    void SetUpDailyRedDots();
    void RefreshDailyRedDots();
    // The badge path of the table's row at `index`, built once and kept (refreshed on every kill).
    const std::string& KeptDailyRedDotPath(std::size_t index, int id);
    void SetUpGuideRedDot();
    void RefreshGuideRedDot();

    Index _totalCounts;
    Index _dailyCounts;
    Index _guideCounts;
    struct KeptPath {
        int Id = 0;
        std::string Path;
    };
    std::vector<KeptPath> _dailyRedDotPaths;
};

} // namespace Brimhold
