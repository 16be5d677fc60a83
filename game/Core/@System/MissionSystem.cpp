/*
 * Counts what the player does and turns the counts into daily and guide mission progress. Events
 * of the other systems reach small handlers that add to a count or raise a maximum, in three
 * parallel lists: total, daily and guide. Each list has an index from mission type to position,
 * which must change together with it. Every counted change then refreshes the badges, raises the
 * count events and asks for a deferred save. Completing a mission checks its count against the
 * table row and hands the reward back to the caller.
 */
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/GachaSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/StageSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/TimeSystem.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "Core/Table/Data/EnemyData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/DailyMissionTable.hpp"
#include "Core/Table/Tables/GuideMissionTable.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "platform/Log.hpp"
#include <algorithm>
#include <cmath>
#include <limits>

namespace Brimhold {

using Enums::EMissionType;

namespace {

// Limits that SaturatingAdd and TruncateCombatPower clamp to; IntMax is also the index at which
// the guide chain stops.
constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();

// Asked for at each use rather than kept, so a reloaded table is seen by the next call. The result
// can be null, which callers treat as having no missions.
const DailyMissionTable* DailyTable() {
    return SystemRegistry::Get<TableSystem>().GetTable<DailyMissionTable>();
}
const GuideMissionTable* GuideTable() {
    return SystemRegistry::Get<TableSystem>().GetTable<GuideMissionTable>();
}

} // namespace

MissionDTO MissionSystem::CreateDefault() { return MissionDTO{}; }

// The order matters: the repaired guide index is passed to the unlocks while subscribing, and the
// indices must exist before any source can count.
void MissionSystem::Init() {
    RepairRecord();
    BuildIndices();
    SubscribeSources();
    SetUpDailyRedDots();
    SetUpGuideRedDot();
    // A combat power computed before the subscription above raised no event here, so the present
    // value is recorded by hand.
    RecordMax(EMissionType::CombatPower,
              TruncateCombatPower(SystemRegistry::Get<LoadoutSystem>().CombatPower()));
}

void MissionSystem::RepairRecord() {
    // A negative index has no row and would leave the chain stuck for good.
    if (_data->CurGuideMissionIndex >= 0) return;
    Engine::Log::Warning("[MissionSystem] saved guide mission index " +
                         std::to_string(_data->CurGuideMissionIndex) +
                         " is negative; the guide chain starts again from 0");
    _data->CurGuideMissionIndex = 0;
}

// The index holds positions, not pointers, because EntryFor appends to the lists and a growing
// vector may move its elements.
void MissionSystem::BuildIndices() {
    // A type listed twice: the later entry is the one read and changed.
    const auto build = [](const Entries& list, Index& index) {
        index.clear();
        for (std::size_t i = 0; i < list.size(); ++i) index[list[i].Type] = i;
    };
    build(_data->TotalCounts, _totalCounts);
    build(_data->DailyCounts, _dailyCounts);
    build(_data->GuideCounts, _guideCounts);
}

// ---- counting ----

void MissionSystem::AddCount(EMissionType type, std::int32_t amount) {
    for (auto [list, index] :
         {std::pair{&_data->TotalCounts, &_totalCounts}, std::pair{&_data->DailyCounts, &_dailyCounts},
          std::pair{&_data->GuideCounts, &_guideCounts}}) {
        // The reference is used up before the next pass; a later append to the same list could
        // invalidate it.
        MissionDTO::Entry& entry = EntryFor(*list, *index, type);
        entry.Count = SaturatingAdd(entry.Count, amount);
    }
    RaiseCountChanged(type);
}

// Keeps the highest value seen in each list separately. With a total of 1200 and a daily count
// just reset to 0, a value of 900 leaves the total alone and sets the daily count to 900.
void MissionSystem::RecordMax(EMissionType type, std::int32_t value) {
    bool changed = false;
    for (auto [list, index] :
         {std::pair{&_data->TotalCounts, &_totalCounts}, std::pair{&_data->DailyCounts, &_dailyCounts},
          std::pair{&_data->GuideCounts, &_guideCounts}}) {
        MissionDTO::Entry& entry = EntryFor(*list, *index, type);
        if (entry.Count >= value) continue;
        entry.Count = value;
        changed = true;
    }
    // One notification covers all three lists, and a value that beats none of them raises nothing
    // and requests no save.
    if (changed) RaiseCountChanged(type);
}

// The one exit of both counting methods. The guide badge is refreshed directly, the daily badges
// through the subscription to OnAnyDailyMissionChanged.
void MissionSystem::RaiseCountChanged(EMissionType type) {
    // Handlers may count again, so the counts are read before each event, never held across one.
    RefreshGuideRedDot();
    OnAnyDailyMissionChanged.Invoke();
    OnTotalCountChanged.Invoke(type, GetTotalCount(type));
    OnDailyCountChanged.Invoke(type, GetDailyCount(type));
    OnGuideCountChanged.Invoke(type, GetGuideCount(type));
    MarkDirty(SavePriority::Deferred);
}

std::int32_t MissionSystem::GetTotalCount(EMissionType type) const {
    return CountIn(_data->TotalCounts, _totalCounts, type);
}
std::int32_t MissionSystem::GetDailyCount(EMissionType type) const {
    return CountIn(_data->DailyCounts, _dailyCounts, type);
}
std::int32_t MissionSystem::GetGuideCount(EMissionType type) const {
    return CountIn(_data->GuideCounts, _guideCounts, type);
}

// Gives 0 when the current index has no row, as after the last mission of the chain.
std::int32_t MissionSystem::CurGuideMissionCount() const {
    const GuideMissionData* row = FindGuide(_data->CurGuideMissionIndex);
    return row ? GetGuideCount(row->MissionType()) : 0;
}

// Without a row this is false, so the guide badge stays off once the chain has ended.
bool MissionSystem::IsCurGuideMissionDone() const {
    const GuideMissionData* row = FindGuide(_data->CurGuideMissionIndex);
    return row && GetGuideCount(row->MissionType()) >= row->TargetCount();
}

bool MissionSystem::IsDailyClaimed(int id) const {
    const auto& ids = _data->ClaimedDailyIds;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Finds the type's entry or appends one with count 0, updating list and index together. The
// returned reference holds only until the next append to the same list.
MissionDTO::Entry& MissionSystem::EntryFor(Entries& list, Index& index, EMissionType type) {
    if (auto it = index.find(type); it != index.end()) return list[it->second];
    list.push_back(MissionDTO::Entry{type, 0});
    index[type] = list.size() - 1;
    return list.back();
}

// Unlike EntryFor, a missing type reads as 0 without adding an entry, so queries leave the record
// unchanged.
std::int32_t MissionSystem::CountIn(const Entries& list, const Index& index, EMissionType type) {
    auto it = index.find(type);
    return it == index.end() ? 0 : list[it->second].Count;
}

// Adds in 64 bits because signed 32-bit overflow is undefined: 2147483647 + 1 becomes 2147483648
// and is clamped back to 2147483647.
std::int32_t MissionSystem::SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, IntMin, IntMax));
}

// Drops the fraction, so 1234.9 gives 1234. Converting NaN or an out-of-range float to an integer
// is undefined, so NaN gives 0 and large or infinite values stop at the limits. The comparison
// uses double because a float cannot hold 2147483647 exactly.
std::int32_t MissionSystem::TruncateCombatPower(float value) {
    if (std::isnan(value)) return 0;
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated >= static_cast<double>(IntMax)) return IntMax;
    if (truncated <= static_cast<double>(IntMin)) return IntMin;
    return static_cast<std::int32_t>(truncated);
}

// ---- daily missions ----

void MissionSystem::ResetDaily() {
    // List and index are emptied together; a position left in the index would point past the end
    // of the cleared list. Total and guide counts carry on across days.
    _data->DailyCounts.clear();
    _dailyCounts.clear();
    _data->ClaimedDailyIds.clear();
    // The counts are already cleared when listeners hear the 0. A type shared by several rows is
    // announced once for each of them.
    if (const DailyMissionTable* table = DailyTable())
        for (const auto& row : table->DataList())
            if (row) OnDailyCountChanged.Invoke(row->MissionType(), 0);
    // Written at once: a process killed before the next flush must not bring yesterday's claims back.
    try {
        MarkDirty(SavePriority::Immediate);
    } catch (const std::exception&) {
        // The save system has logged it and keeps the record dirty for the flush loop to retry.
    }
    // Raised even after a failed write, so the daily badges go out for the new day in either case.
    OnAnyDailyMissionChanged.Invoke();
}

// Succeeds once per mission and day. The reward is cleared first, so a refused claim leaves an
// empty one, and it is only handed out here, not paid into any balance.
bool MissionSystem::TryCompleteDailyMission(int id, Reward& reward) {
    reward = Reward{};
    const DailyMissionData* row = FindDaily(id);
    // The null test must stand before the count test, which reads the row.
    if (IsDailyClaimed(id) || !row || GetDailyCount(row->MissionType()) < row->TargetCount()) return false;
    reward = Reward{row->RewardCurrency(), row->RewardAmount()};
    // Room for every mission of the day at the first claim, so later claims allocate nothing.
    auto& claimed = _data->ClaimedDailyIds;
    // The table cannot be null here, since FindDaily has just returned a row from it. The size + 1
    // covers a record with at least as many claimed ids as the table has rows.
    if (claimed.capacity() == claimed.size())
        claimed.reserve(std::max(claimed.size() + 1, DailyTable()->DataList().size()));
    claimed.push_back(id);
    // Raised after the id is stored, so the refresh sees the mission as claimed and turns its
    // badge off.
    OnAnyDailyMissionChanged.Invoke();
    MarkDirty(SavePriority::Deferred);
    return true;
}

// The same conditions TryCompleteDailyMission checks, so a lit badge means that a claim would
// succeed.
bool MissionSystem::IsDailyClaimable(const DailyMissionData& row) const {
    return !IsDailyClaimed(row.Id()) && GetDailyCount(row.MissionType()) >= row.TargetCount();
}

const DailyMissionData* MissionSystem::FindDaily(int id) const {
    const DailyMissionTable* table = DailyTable();
    return table ? table->GetData(id) : nullptr;
}

std::string MissionSystem::DailyRedDotPath(int id) { return "Root/Mission/Daily/" + std::to_string(id); }

void MissionSystem::SetUpDailyRedDots() {
    const DailyMissionTable* table = DailyTable();
    if (!table) return;
    ReddotSystem& reddots = SystemRegistry::Get<ReddotSystem>();
    const auto& rows = table->DataList();
    // Nodes are registered before the first refresh sets their values. Empty rows are skipped but
    // still use up their index, here and in RefreshDailyRedDots, so both use the same cached path.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]) reddots.RegisterNode(KeptDailyRedDotPath(i, rows[i]->Id()));
    OnAnyDailyMissionChanged.Subscribe([this] { RefreshDailyRedDots(); });
    RefreshDailyRedDots();
}

void MissionSystem::RefreshDailyRedDots() {
    const DailyMissionTable* table = DailyTable();
    if (!table) return;
    ReddotSystem& reddots = SystemRegistry::Get<ReddotSystem>();
    const auto& rows = table->DataList();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (row) reddots.SetLeafValue(KeptDailyRedDotPath(i, row->Id()), IsDailyClaimable(*row) ? 1 : 0);
    }
}

// Keeps one path string per table row, because the refresh runs on every count change and would
// otherwise build each string anew. The returned reference is for immediate use: a later call may
// resize the vector.
const std::string& MissionSystem::KeptDailyRedDotPath(std::size_t index, int id) {
    if (_dailyRedDotPaths.size() <= index) _dailyRedDotPaths.resize(index + 1);
    KeptPath& kept = _dailyRedDotPaths[index];
    // A reloaded table may put another mission at this index.
    if (kept.Path.empty() || kept.Id != id) kept = KeptPath{id, DailyRedDotPath(id)};
    return kept.Path;
}

// ---- guide missions ----

bool MissionSystem::TryCompleteGuideMission(Reward& reward) {
    reward = Reward{};
    // Copied so that the completed index stays at hand after the record has moved on.
    const std::int32_t index = _data->CurGuideMissionIndex;
    // The chain cannot move past the largest index, so a row there counts as its end.
    const GuideMissionData* row = index == IntMax ? nullptr : FindGuide(index);
    if (!row) return false;
    // An unfinished mission is not a silent refusal: the hint event tells listeners which type is
    // still wanted.
    if (GetGuideCount(row->MissionType()) < row->TargetCount()) {
        OnGuideMissionHint.Invoke(row->MissionType());
        return false;
    }
    reward = Reward{row->RewardCurrency(), row->RewardAmount()};
    // Handlers run while the record still names the completed mission as the current one.
    OnGuideMissionCompleted.Invoke(index);
    // Only the guide count may be zeroed below; total and daily counts of the same type stay. If
    // the next mission is non-cumulative and its type stands at 30, it starts from 0, while a
    // cumulative one starts from 30.
    _data->CurGuideMissionIndex = index + 1;
    // A non-cumulative next mission counts only what is done from now on.
    if (const GuideMissionData* next = FindGuide(index + 1); next && !next->IsCumulative())
        EntryFor(_data->GuideCounts, _guideCounts, next->MissionType()).Count = 0;
    // Must follow both the index step and the zeroing, or the badge would show the state of the
    // old mission.
    RefreshGuideRedDot();
    MarkDirty(SavePriority::Deferred);
    return true;
}

const GuideMissionData* MissionSystem::FindGuide(std::int32_t index) const {
    const GuideMissionTable* table = GuideTable();
    return table ? table->GetData(index) : nullptr;
}

// The node is registered before its value is set. No subscription is needed, as counting and
// completing refresh this badge directly.
void MissionSystem::SetUpGuideRedDot() {
    SystemRegistry::Get<ReddotSystem>().RegisterNode(GuideRedDotPath());
    RefreshGuideRedDot();
}

void MissionSystem::RefreshGuideRedDot() {
    const bool done = IsCurGuideMissionDone();
    SystemRegistry::Get<ReddotSystem>().SetLeafValue(GuideRedDotPath(), done ? 1 : 0);
}

// ---- count sources ----

void MissionSystem::HandleForged(int amount) {
    // Forging nothing still counts (an unchanged count); a negative batch made nothing.
    AddCount(EMissionType::ForgeEquipment, std::max(amount, 0));
}

void MissionSystem::HandleForgeLevelUp(int /*level*/) { AddCount(EMissionType::UpgradeForge, 1); }

// Also called when the power falls; RecordMax then changes nothing, so taking off an item does not
// undo progress.
void MissionSystem::HandleCombatPowerChanged(float /*previous*/, float current) {
    RecordMax(EMissionType::CombatPower, TruncateCombatPower(current));
}

// An elite or boss counts twice, once as an enemy and once under its own type; other types count
// only as an enemy.
void MissionSystem::HandleEnemyKilled(Enums::EEnemyType type) {
    AddCount(EMissionType::KillEnemy, 1);
    if (type == Enums::EEnemyType::elite)
        AddCount(EMissionType::KillElite, 1);
    else if (type == Enums::EEnemyType::boss)
        AddCount(EMissionType::KillBoss, 1);
}

// A lost wave adds nothing.
void MissionSystem::HandleWaveEnded(int /*wave*/, bool success) {
    if (success) AddCount(EMissionType::ClearWave, 1);
}

void MissionSystem::HandleStageEnded() { AddCount(EMissionType::ClearStage, 1); }

// A clear counts for dungeons in general and for one of two specific types; every type other than
// SkillDungeon falls under ClearDungeon2.
void MissionSystem::HandleDungeonExited(Enums::EDungeonType type, bool cleared) {
    if (!cleared) return;
    AddCount(EMissionType::ClearDungeon, 1);
    AddCount(type == Enums::EDungeonType::SkillDungeon ? EMissionType::ClearDungeon1
                                                       : EMissionType::ClearDungeon2,
             1);
}

void MissionSystem::HandleDungeonSwept() { AddCount(EMissionType::SweepDungeon, 1); }

// As with forging, a negative count becomes 0, and the count events are still raised.
void MissionSystem::HandleSkillDrawn(int count) { AddCount(EMissionType::DrawSkill, std::max(count, 0)); }

void MissionSystem::HandleUnitDrawn(int count) { AddCount(EMissionType::DrawUnit, std::max(count, 0)); }

void MissionSystem::HandleRewardWatched(std::string_view /*placement*/) {
    AddCount(EMissionType::WatchAd, 1);
}

// ---- wiring ----

void MissionSystem::SubscribeSources() {
    // The handlers here and in the other subscriptions capture this, so the object must stay at
    // its address for as long as the sources can raise events.
    SubscribeForge();
    SubscribeLoadout();
    SubscribeDungeons();
    SubscribeDraws();
    SubscribeUnlocks();
    SubscribeStage();
    SubscribeDayChange();
}

void MissionSystem::SubscribeForge() {
    ForgeSystem& forge = SystemRegistry::Get<ForgeSystem>();
    forge.OnForged.Subscribe([this](int amount) { HandleForged(amount); });
    forge.OnLevelUp.Subscribe([this](int level) { HandleForgeLevelUp(level); });
}

void MissionSystem::SubscribeLoadout() {
    SystemRegistry::Get<LoadoutSystem>().OnCombatPowerChanged.Subscribe(
        [this](float previous, float current) { HandleCombatPowerChanged(previous, current); });
}

void MissionSystem::SubscribeDungeons() {
    DungeonSystem& dungeons = SystemRegistry::Get<DungeonSystem>();
    // The run's dungeon is still CurrentType while the exit is raised.
    dungeons.OnDungeonExited.Subscribe([this, &dungeons](int /*id*/, bool cleared) {
        // The type is read when the event arrives, not when subscribing, because the event itself
        // carries only the id and the result.
        HandleDungeonExited(dungeons.CurrentType(), cleared);
    });
    dungeons.OnDungeonSwept.Subscribe([this] { HandleDungeonSwept(); });
}

void MissionSystem::SubscribeDraws() {
    GachaSystem& gacha = SystemRegistry::Get<GachaSystem>();
    gacha.OnSkillDrawn.Subscribe([this](int count) { HandleSkillDrawn(count); });
    gacha.OnUnitDrawn.Subscribe([this](int count) { HandleUnitDrawn(count); });
}

void MissionSystem::SubscribeStage() {
    StageSystem& stage = SystemRegistry::Get<StageSystem>();
    // Only the enemy's type is taken, during the event; no reference to the entity is kept.
    stage.OnEnemyKilled.Subscribe([this](EnemyEntity& e) { HandleEnemyKilled(e.Data().Data().Type()); });
    stage.OnWaveEnded.Subscribe([this](int wave, bool success) { HandleWaveEnded(wave, success); });
    stage.OnStageEnded.Subscribe([this] { HandleStageEnded(); });
}

void MissionSystem::SubscribeUnlocks() {
    // The unlock system's guide progress follows each completed guide mission.
    UnlockSystem& unlocks = SystemRegistry::Get<UnlockSystem>();
    // The argument is the index of the completed mission, not of the next one. The start-up call
    // below keeps that meaning: a saved index of 3 passes 2, and 0 passes -1, as nothing is
    // completed yet.
    OnGuideMissionCompleted.Subscribe([&unlocks](int index) { unlocks.HandleGuideMissionCompleted(index); });
    // The unlocks' start-up raise of their guide progress to the last completed index; it lives here
    // because the unlocks cannot ask for the missions while the missions start.
    unlocks.HandleGuideMissionCompleted(_data->CurGuideMissionIndex - 1);
}

void MissionSystem::SubscribeDayChange() {
    SystemRegistry::Get<TimeSystem>().OnDayPassed.Subscribe([this] { ResetDaily(); });
}

} // namespace Brimhold
