/*
 * Plays the mission counters, the daily claims and the guide chain against a real World and checks
 * counts, events, rewards, badges and the save file. Each test builds a World over a temporary
 * folder, and where it needs an earlier state it writes the save before it first fetches the
 * mission system, which then loads it. Counts come in through handlers, AddCount or the other
 * systems' events, and are kept per type in a total, a daily and a guide scope. Claims compare a
 * scope with a table row, return the reward through an out parameter and switch the badge off.
 */
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/GachaSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/TimeSystem.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "core/ScopedSubscription.hpp"
#include "game/progress/ProgressWorld.hpp"
#include "support/TempFolder.hpp"
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace Brimhold;
using Enums::ECurrencyType;
using Enums::EMissionType;
using ProgressTests::Json;
using ProgressTests::TableOf;
using ProgressTests::UtcTicks;
using ProgressTests::World;

namespace {

constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();

// Looked up on every call instead of being cached, because each test has a World of its own and a
// kept reference would point into the previous one.
MissionSystem& Missions() { return World::Get<MissionSystem>(); }
// In these tests 1 means that something can be claimed under the path and 0 that nothing can. The
// parent path "Root/Mission" lights up together with a mission below it.
int Badge(const std::string& path) { return World::Get<ReddotSystem>().Tree().GetValue(path); }

// {total, daily, guide}
std::array<std::int32_t, 3> Counts(EMissionType type) {
    // Comparing the three scopes as one array also catches a count that reached some scopes and
    // missed another.
    MissionSystem& m = Missions();
    return {m.GetTotalCount(type), m.GetDailyCount(type), m.GetGuideCount(type)};
}

// What the mission events said, in the order they said it.
struct EventLog {
    std::vector<std::string> Lines;
    std::vector<Engine::ScopedSubscription> subscriptions; // last: ends before Lines goes

    // The callbacks hold this, so the log has to stay where it is while they are subscribed;
    // copying or moving it would leave them writing to the old object. The name is captured by
    // value because the local string ends with this call. A line reads like "daily KillBoss 1",
    // with the new count and not the amount added.
    void WatchCounts(EMissionType type) {
        const std::string name(Enums::ToString(type));
        MissionSystem& m = Missions();
        subscriptions.push_back(m.OnTotalCountChanged.SubscribeScoped(
            type, [this, name](int v) { Lines.push_back("total " + name + " " + std::to_string(v)); }));
        subscriptions.push_back(m.OnDailyCountChanged.SubscribeScoped(
            type, [this, name](int v) { Lines.push_back("daily " + name + " " + std::to_string(v)); }));
        subscriptions.push_back(m.OnGuideCountChanged.SubscribeScoped(
            type, [this, name](int v) { Lines.push_back("guide " + name + " " + std::to_string(v)); }));
    }
    // This event carries no value, so the line can only show when it came relative to the count
    // events.
    void WatchAny() {
        subscriptions.push_back(
            Missions().OnAnyDailyMissionChanged.SubscribeScoped([this] { Lines.push_back("any"); }));
    }
    // A completion reports the index of the row just finished, a hint the mission type that the
    // current row still waits for.
    void WatchGuide() {
        subscriptions.push_back(Missions().OnGuideMissionCompleted.SubscribeScoped(
            [this](int i) { Lines.push_back("completed " + std::to_string(i)); }));
        subscriptions.push_back(Missions().OnGuideMissionHint.SubscribeScoped(
            [this](EMissionType t) { Lines.push_back("hint " + std::string(Enums::ToString(t))); }));
    }
};

// The type is stored as its number, the same shape the save uses, so an entry can both seed a save
// and be compared with one read back.
Json Entry(EMissionType type, std::int32_t count) {
    return {{"Type", static_cast<int>(type)}, {"Count", count}};
}

// The count of a type in a saved scope list; nothing when the list has no entry of it.
std::optional<std::int32_t> SavedCount(const Json& list, EMissionType type) {
    for (const Json& entry : list)
        if (entry["Type"] == static_cast<int>(type)) return entry["Count"].get<std::int32_t>();
    // An absent entry stays distinct from a stored 0, so comparing the result with a number fails
    // when the entry is missing.
    return std::nullopt;
}

// Builds one row for a replacement guide table. The cumulative flag decides what happens when the
// chain reaches the row: true keeps the guide count gathered so far, false starts it again from 0.
Json GuideRow(int id, EMissionType type, int target, bool cumulative, ECurrencyType currency, int amount) {
    return {{"Id", id},
            {"Name", "lkey_mission_" + std::string(Enums::ToString(type))},
            {"MissionType", static_cast<int>(type)},
            {"TargetCount", target},
            {"IsCumulative", cumulative},
            {"RewardCurrency", static_cast<int>(currency)},
            {"RewardAmount", amount}};
}

} // namespace

TEST(MissionCounting, AKillCountsKillEnemyFirstAndEachKindWithItsOwnThreeEvents) {
    // Declared before the World and therefore destroyed after it, so the folder is still there for
    // anything the World writes on its way out.
    TestSupport::TempFolder data;
    World world(data.Path(), UtcTicks(2025, 6, 1, 10));
    // Declared after the World, so its subscriptions end while the systems they point to still
    // exist.
    EventLog log;
    log.WatchAny();
    for (auto type : {EMissionType::KillEnemy, EMissionType::KillElite, EMissionType::KillBoss})
        log.WatchCounts(type);

    // One boss is two counts, KillEnemy and then KillBoss. Each raises the general event before
    // its own total, daily and guide events, which makes eight lines.
    Missions().HandleEnemyKilled(Enums::EEnemyType::boss);
    EXPECT_EQ(log.Lines,
              (std::vector<std::string>{"any", "total KillEnemy 1", "daily KillEnemy 1", "guide KillEnemy 1",
                                        "any", "total KillBoss 1", "daily KillBoss 1", "guide KillBoss 1"}));
    log.Lines.clear();
    // The elite adds four lines for KillEnemy 2 and four for KillElite 1, the normal enemy just
    // four for KillEnemy 3. KillBoss stays at 1.
    Missions().HandleEnemyKilled(Enums::EEnemyType::elite);
    Missions().HandleEnemyKilled(Enums::EEnemyType::normal);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{
                             "any", "total KillEnemy 2", "daily KillEnemy 2", "guide KillEnemy 2", "any",
                             "total KillElite 1", "daily KillElite 1", "guide KillElite 1", "any",
                             "total KillEnemy 3", "daily KillEnemy 3", "guide KillEnemy 3"}));
    EXPECT_EQ(Counts(EMissionType::KillBoss), (std::array<std::int32_t, 3>{1, 1, 1}));

    // A failed wave counts nothing; a cleared one and the stage's end count once each.
    Missions().HandleWaveEnded(0, false);
    Missions().HandleWaveEnded(1, true);
    Missions().HandleStageEnded();
    EXPECT_EQ(Counts(EMissionType::ClearWave), (std::array<std::int32_t, 3>{1, 1, 1}));
    EXPECT_EQ(Counts(EMissionType::ClearStage), (std::array<std::int32_t, 3>{1, 1, 1}));
    Missions().HandleRewardWatched("stage_speed");
    EXPECT_EQ(Counts(EMissionType::WatchAd), (std::array<std::int32_t, 3>{1, 1, 1}));

    // Counting is deferred: nothing is on disk until a flush.
    EXPECT_FALSE(world.Exists("MissionDTO"));
    World::Get<SaveLoadSystem>().FlushAll();
    EXPECT_TRUE(world.Exists("MissionDTO"));
}

// The counts here come from the real systems and not from direct handler calls, so a lost
// subscription between a system and the missions fails this test.
TEST(MissionCounting, TheForgeDrawsDungeonsAndLoadoutReachTheirCountsThroughTheirEvents) {
    TestSupport::TempFolder data;
    World world(data.Path(), UtcTicks(2025, 6, 1, 10));
    MissionSystem& missions = Missions();
    EventLog log;
    log.WatchCounts(EMissionType::ForgeEquipment);

    ForgeSystem& forge = World::Get<ForgeSystem>();
    // A batch counts by its size: one call with 5 adds 5 to each scope.
    forge.Forge(5);
    EXPECT_EQ(Counts(EMissionType::ForgeEquipment), (std::array<std::int32_t, 3>{5, 5, 5}));
    log.Lines.clear();
    forge.Forge(0); // forging nothing still reports, with the count unchanged
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"total ForgeEquipment 5", "daily ForgeEquipment 5",
                                                   "guide ForgeEquipment 5"}));

    // Equipping a forged item raises the combat power, which the missions keep as a maximum.
    LoadoutSystem& loadout = World::Get<LoadoutSystem>();
    // The expected value goes through the same truncation as the recorded one, so whole numbers
    // are compared. It starts from the present power because the missions have already recorded
    // that.
    std::int32_t highest = MissionSystem::TruncateCombatPower(loadout.CombatPower());
    EXPECT_EQ(missions.GetTotalCount(EMissionType::CombatPower), highest) << "recorded at start";
    int changes = 0;
    // The callback refers to the two locals above, so no power change may be raised once they are
    // out of scope.
    loadout.OnCombatPowerChanged.Subscribe([&](float, float current) {
        ++changes;
        // A swap of equipment can lower the power again, so the test keeps a running maximum too
        // and does not compare with the last value.
        highest = std::max(highest, MissionSystem::TruncateCombatPower(current));
    });
    // Loops over a copy of the slots, so the loop stays valid even if equipping changes the
    // forge's own list.
    for (int instanceId : std::vector<std::int32_t>(forge.ForgeSlots())) loadout.Equip(instanceId);
    // Without a change the comparisons below would hold from the start value alone and prove
    // nothing.
    ASSERT_GT(changes, 0) << "equipping five forged items should change the combat power";
    EXPECT_EQ(missions.GetTotalCount(EMissionType::CombatPower), highest);
    EXPECT_EQ(missions.GetDailyCount(EMissionType::CombatPower), highest);

    // A completed forge level-up counts one.
    for (int press = 0; press < 1000 && forge.CanAccumulate() && forge.HasNextLevel(); ++press)
        forge.Upgrade();
    // The loop can also stop after 1000 presses or for lack of a next level. This check rules
    // those out before the timer is finished by hand.
    ASSERT_FALSE(forge.CanAccumulate()) << "the presses should have started the level-up timer";
    forge.CompleteUpgradeNow();
    // The level is taken here, after the wait has been ended, and counts 1 however many presses
    // led up to it.
    ASSERT_TRUE(forge.TryCompleteLevelUp());
    EXPECT_EQ(Counts(EMissionType::UpgradeForge), (std::array<std::int32_t, 3>{1, 1, 1}));

    GachaSystem& gacha = World::Get<GachaSystem>();
    // Draws count by the number of entries and not by their values: five zeros give 5, and two
    // such unit draws give 10.
    std::vector<int> five(5, 0);
    gacha.GachaSkill(five);
    gacha.GachaUnit(five);
    gacha.GachaUnit(five);
    EXPECT_EQ(Counts(EMissionType::DrawSkill), (std::array<std::int32_t, 3>{5, 5, 5}));
    EXPECT_EQ(Counts(EMissionType::DrawUnit), (std::array<std::int32_t, 3>{10, 10, 10}));

    DungeonSystem& dungeons = World::Get<DungeonSystem>();
    ASSERT_TRUE(dungeons.TryEnter(Enums::EDungeonType::UnitDungeon));
    // Every run needs its own TryEnter before Exit, and the flag passed to Exit decides whether it
    // counts.
    dungeons.Exit(false); // a failed run counts nothing
    EXPECT_EQ(missions.GetTotalCount(EMissionType::ClearDungeon), 0);
    ASSERT_TRUE(dungeons.TryEnter(Enums::EDungeonType::UnitDungeon));
    dungeons.Exit(true);
    ASSERT_TRUE(dungeons.TryEnter(Enums::EDungeonType::SkillDungeon));
    dungeons.Exit(true);
    dungeons.NotifySwept();
    // Two cleared runs make 2 here and 1 for each numbered dungeon type. The sweep goes to
    // SweepDungeon alone, or this would read 3.
    EXPECT_EQ(Counts(EMissionType::ClearDungeon), (std::array<std::int32_t, 3>{2, 2, 2}));
    EXPECT_EQ(Counts(EMissionType::ClearDungeon1), (std::array<std::int32_t, 3>{1, 1, 1}));
    EXPECT_EQ(Counts(EMissionType::ClearDungeon2), (std::array<std::int32_t, 3>{1, 1, 1}));
    EXPECT_EQ(Counts(EMissionType::SweepDungeon), (std::array<std::int32_t, 3>{1, 1, 1}));
}

TEST(MissionCounting, CombatPowerIsAMaximumWithItsFractionDropped) {
    TestSupport::TempFolder data;
    World world(data.Path(), UtcTicks(2025, 6, 1, 10));
    MissionSystem& missions = Missions();
    EventLog log;
    log.WatchCounts(EMissionType::CombatPower);

    // The fraction is cut off, not rounded: 1234.9 becomes 1234 and not 1235. That is above the
    // power recorded at start, so it replaces it in all three scopes.
    missions.HandleCombatPowerChanged(0.0f, 1234.9f);
    EXPECT_EQ(Counts(EMissionType::CombatPower), (std::array<std::int32_t, 3>{1234, 1234, 1234}));
    log.Lines.clear();
    // A maximum that does not grow stays silent, unlike an added count, which reports even when
    // nothing was added.
    missions.HandleCombatPowerChanged(1234.9f, 1000.0f);
    EXPECT_TRUE(log.Lines.empty()) << "a lower combat power raises nothing";
    EXPECT_EQ(Counts(EMissionType::CombatPower), (std::array<std::int32_t, 3>{1234, 1234, 1234}));

    // After the day changes the daily maximum starts again; the total keeps its maximum.
    missions.ResetDaily();
    EXPECT_EQ(Counts(EMissionType::CombatPower), (std::array<std::int32_t, 3>{1234, 0, 1234}));
    // 1100.5 becomes 1100, which beats the fresh daily 0 but not the 1234 held by the total and
    // the guide, so one scope alone moves.
    missions.HandleCombatPowerChanged(1000.0f, 1100.5f);
    EXPECT_EQ(Counts(EMissionType::CombatPower), (std::array<std::int32_t, 3>{1234, 1100, 1234}));

    // Values that are no count: not a number reads 0, a huge one the top.
    missions.HandleCombatPowerChanged(0.0f, std::numeric_limits<float>::quiet_NaN());
    // 1e12 lies far above 2147483647, and converting such a float straight to a 32-bit integer is
    // undefined in C++, so it has to be limited before the conversion.
    missions.HandleCombatPowerChanged(0.0f, 1e12f);
    EXPECT_EQ(Counts(EMissionType::CombatPower), (std::array<std::int32_t, 3>{IntMax, IntMax, IntMax}));
}

TEST(MissionCounting, CountsSaturateAtThe32BitEndsInsteadOfWrapping) {
    TestSupport::TempFolder data;
    World world(data.Path(), UtcTicks(2025, 6, 1, 10));
    // The stored value is loaded from the save, the added one goes through AddCount. IntMax - 2
    // plus 5 would pass the top by 3 and -5 plus IntMin would fall below the bottom, so both stop
    // at the end they cross. 10 plus -3 gives a plain 7, so a negative amount is allowed.
    const struct {
        EMissionType type;
        std::int32_t stored;
        std::int32_t added;
        std::int32_t expected;
    } cases[] = {
        {EMissionType::ForgeEquipment, IntMax - 2, 5, IntMax},
        {EMissionType::KillEnemy, IntMax, IntMax, IntMax},
        {EMissionType::ClearWave, -5, IntMin, IntMin},
        {EMissionType::DrawSkill, 10, -3, 7},
    };
    Json scope = Json::array();
    for (const auto& c : cases) scope.push_back(Entry(c.type, c.stored));
    // All three scopes start from the same list, so one expected number per case serves for each
    // of them. This must come before the first Missions() call, which loads the file.
    world.WriteSave("MissionDTO", {{"TotalCounts", scope}, {"DailyCounts", scope}, {"GuideCounts", scope}});

    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Enums::ToString(c.type)));
        std::vector<int> reported;
        // The callback refers to a vector that lives for one round of the loop, which is why the
        // token is given back before the round ends.
        const auto token =
            Missions().OnDailyCountChanged.Subscribe(c.type, [&reported](int v) { reported.push_back(v); });
        Missions().AddCount(c.type, c.added);
        Missions().OnDailyCountChanged.Unsubscribe(token);
        EXPECT_EQ(Counts(c.type), (std::array<std::int32_t, 3>{c.expected, c.expected, c.expected}));
        // Exactly one event comes, with the limited value. The KillEnemy case reports as well,
        // although its count was IntMax before and after.
        EXPECT_EQ(reported, std::vector<int>{c.expected});
    }
    // A saturated count still completes its mission (daily id 2: 50 forged items).
    EXPECT_EQ(Badge(MissionSystem::DailyRedDotPath(2)), 1);
    Reward reward;
    EXPECT_TRUE(Missions().TryCompleteDailyMission(2, reward));
    EXPECT_EQ(reward, Reward(ECurrencyType::DungeonKey_Skill, 2));

    // A forge batch below zero made nothing and takes nothing away.
    Missions().HandleForged(-3);
    // Through AddCount the same -3 would have left IntMax - 3, so the handler has to drop negative
    // batches itself.
    EXPECT_EQ(Missions().GetTotalCount(EMissionType::ForgeEquipment), IntMax);

    // Counting alone writes nothing, so the flush is needed before the file can be read. Both
    // extreme values must come back from it unchanged.
    World::Get<SaveLoadSystem>().FlushAll();
    const Json saved = world.ReadJson("MissionDTO");
    EXPECT_EQ(SavedCount(saved["TotalCounts"], EMissionType::ForgeEquipment), IntMax);
    EXPECT_EQ(SavedCount(saved["GuideCounts"], EMissionType::ClearWave), IntMin);
}

TEST(DailyMissions, EachIsClaimedOnceADayForItsTableRewardWithItsBadge) {
    TestSupport::TempFolder data;
    World world(data.Path(), UtcTicks(2025, 6, 1, 10));
    MissionSystem& missions = Missions();
    // Starts with a value no claim here gives, so that a refused claim can be seen to overwrite it
    // with 0 gold instead of leaving it alone.
    Reward reward{ECurrencyType::Diamond, 99};

    // Shipped: id 1 logs in once for 30 diamonds; id 4 clears 10 waves for 60 forge stones.
    EXPECT_EQ(Badge(MissionSystem::DailyRedDotPath(1)), 0);
    EXPECT_FALSE(missions.TryCompleteDailyMission(1, reward));
    EXPECT_EQ(reward, Reward(ECurrencyType::Gold, 0));
    missions.AddCount(EMissionType::LoginDaily, 1);
    EXPECT_EQ(Badge(MissionSystem::DailyRedDotPath(1)), 1);
    EXPECT_EQ(Badge("Root/Mission"), 1);

    EXPECT_TRUE(missions.TryCompleteDailyMission(1, reward));
    EXPECT_EQ(reward, Reward(ECurrencyType::Diamond, 30));
    EXPECT_TRUE(missions.IsDailyClaimed(1));
    EXPECT_EQ(Badge(MissionSystem::DailyRedDotPath(1)), 0);
    EXPECT_FALSE(missions.TryCompleteDailyMission(1, reward)) << "a second claim on the same day is refused";
    EXPECT_EQ(reward, Reward(ECurrencyType::Gold, 0));

    // Nine cleared waves are one short of the ten this mission asks for; the tenth, below,
    // switches the badge on and makes the claim succeed.
    for (int wave = 0; wave < 9; ++wave) missions.HandleWaveEnded(wave, true);
    EXPECT_FALSE(missions.TryCompleteDailyMission(4, reward));
    EXPECT_EQ(Badge(MissionSystem::DailyRedDotPath(4)), 0);
    missions.HandleWaveEnded(9, true);
    EXPECT_EQ(Badge(MissionSystem::DailyRedDotPath(4)), 1);
    EXPECT_TRUE(missions.TryCompleteDailyMission(4, reward));
    EXPECT_EQ(reward, Reward(ECurrencyType::ForgeStone, 60));

    EXPECT_FALSE(missions.TryCompleteDailyMission(999, reward)) << "no such mission";
    EXPECT_FALSE(missions.IsDailyClaimed(999));
    // Both missions that reached their target are claimed by now, so nothing is left to light the
    // parent.
    EXPECT_EQ(Badge("Root/Mission"), 0);
}

TEST(DailyMissions, TheUtcDayChangeClearsDailyCountsAndClaimsAndKeepsTotalsAndTheGuide) {
    TestSupport::TempFolder data;
    World world(data.Path(), UtcTicks(2025, 6, 1, 23, 59, 50));
    // The last reset was at 08:00 on the same day, so the check below finds no new day and
    // everything counted next belongs to 1 June.
    world.WriteSave("TimeDTO", {{"LastDailyTicks", UtcTicks(2025, 6, 1, 8)}});
    MissionSystem& missions = Missions();
    TimeSystem& time = World::Get<TimeSystem>();
    time.CheckDailyReset();

    missions.AddCount(EMissionType::LoginDaily, 1);
    missions.AddCount(EMissionType::ForgeEquipment, 3);
    missions.HandleEnemyKilled(Enums::EEnemyType::boss);
    Reward reward;
    ASSERT_TRUE(missions.TryCompleteDailyMission(1, reward));
    ASSERT_TRUE(missions.TryCompleteGuideMission(reward)); // guide 0: forge one item
    // Mission 6 is completed but left unclaimed, so its badge is still on when the day changes and
    // the reset itself has to switch it off.
    missions.AddCount(EMissionType::WatchAd, 1);
    EXPECT_EQ(Badge(MissionSystem::DailyRedDotPath(6)), 1);

    std::vector<std::string> dailyEvents;
    for (auto type : {EMissionType::LoginDaily, EMissionType::ForgeEquipment, EMissionType::KillEnemy,
                      EMissionType::ClearWave, EMissionType::KillBoss, EMissionType::WatchAd})
        missions.OnDailyCountChanged.Subscribe(type, [&dailyEvents, type](int v) {
            dailyEvents.push_back(std::string(Enums::ToString(type)) + " " + std::to_string(v));
        });

    world.RunReal(3.0); // 23:59:50 still: the time system's watch finds no new day
    EXPECT_EQ(missions.GetDailyCount(EMissionType::LoginDaily), 1);
    // Moves the clock from 23:59:50 to 00:00:05 and nothing more; the watch notices it while the
    // next RunReal lets it look.
    world.ShiftClock(15.0);
    world.RunReal(2.0); // 00:00:05 on 2 June

    // ClearWave was never counted and still reports 0, so the events follow the table rows and not
    // the stored entries.
    EXPECT_EQ(dailyEvents, (std::vector<std::string>{"LoginDaily 0", "ForgeEquipment 0", "KillEnemy 0",
                                                     "ClearWave 0", "KillBoss 0", "WatchAd 0"}))
        << "one zero per daily mission row, in row order";
    EXPECT_EQ(Counts(EMissionType::LoginDaily), (std::array<std::int32_t, 3>{1, 0, 1}));
    EXPECT_EQ(Counts(EMissionType::ForgeEquipment), (std::array<std::int32_t, 3>{3, 0, 3}));
    EXPECT_EQ(Counts(EMissionType::KillBoss), (std::array<std::int32_t, 3>{1, 0, 1}));
    EXPECT_FALSE(missions.IsDailyClaimed(1));
    EXPECT_EQ(missions.CurGuideMissionIndex(), 1);
    EXPECT_EQ(Badge(MissionSystem::DailyRedDotPath(6)), 0);

    // The new day's missions can be done and claimed again.
    missions.AddCount(EMissionType::LoginDaily, 1);
    EXPECT_TRUE(missions.TryCompleteDailyMission(1, reward));
    World::Get<SaveLoadSystem>().FlushAll();
    const Json saved = world.ReadJson("MissionDTO");
    EXPECT_EQ(saved["DailyCounts"], Json::array({Entry(EMissionType::LoginDaily, 1)}))
        << "yesterday's entries are gone, not just zeroed";
    EXPECT_EQ(saved["ClaimedDailyIds"], Json::array({1}));
    // One login on each of the two days: the total carries the first over the reset, while the
    // daily list above holds just the second.
    EXPECT_EQ(SavedCount(saved["TotalCounts"], EMissionType::LoginDaily), 2);
    EXPECT_EQ(SavedCount(saved["GuideCounts"], EMissionType::KillBoss), 1);
}

TEST(GuideMissions, TheShippedChainRestartsItsNonCumulativeRowsFromZero) {
    TestSupport::TempFolder data;
    World world(data.Path(), UtcTicks(2025, 6, 1, 10));
    // Shipped: 14 clears the unit dungeon once (50 unit stones); 15 forges 100 items from then
    // on (3000 gold, not cumulative); 16 clears 2 stages (80 diamonds, cumulative).
    world.WriteSave("MissionDTO",
                    {{"TotalCounts", {Entry(EMissionType::ForgeEquipment, 250)}},
                     {"GuideCounts",
                      {Entry(EMissionType::ForgeEquipment, 250), Entry(EMissionType::ClearDungeon2, 1),
                       Entry(EMissionType::ClearStage, 5)}},
                     {"CurGuideMissionIndex", 14}});
    // The save puts the chain at row 14 with its one ClearDungeon2 already counted, so the badge
    // is on right after loading, without any new count.
    MissionSystem& missions = Missions();
    EventLog log;
    log.WatchGuide();
    log.WatchCounts(EMissionType::ForgeEquipment);
    EXPECT_EQ(Badge(MissionSystem::GuideRedDotPath()), 1);

    Reward reward;
    ASSERT_TRUE(missions.TryCompleteGuideMission(reward));
    EXPECT_EQ(reward, Reward(ECurrencyType::UnitStone, 50));
    EXPECT_EQ(missions.CurGuideMissionIndex(), 15);
    // Moving on to row 15 clears the guide count of that row's type. The total is a separate scope
    // and keeps its 250.
    EXPECT_EQ(missions.GetGuideCount(EMissionType::ForgeEquipment), 0)
        << "the 250 forged before do not count";
    EXPECT_EQ(missions.GetTotalCount(EMissionType::ForgeEquipment), 250);
    EXPECT_EQ(missions.CurGuideMissionCount(), 0);
    EXPECT_EQ(log.Lines, std::vector<std::string>{"completed 14"}) << "the restart raises no count event";
    EXPECT_EQ(Badge(MissionSystem::GuideRedDotPath()), 0);

    log.Lines.clear();
    // A claim that comes too early leaves the chain where it is, clears the reward and raises a
    // hint for the type the current row needs.
    EXPECT_FALSE(missions.TryCompleteGuideMission(reward));
    EXPECT_EQ(reward, Reward(ECurrencyType::Gold, 0));
    EXPECT_EQ(log.Lines, std::vector<std::string>{"hint ForgeEquipment"});

    // 99 of 100 leaves the badge off, and the single item after it reaches the target exactly.
    missions.AddCount(EMissionType::ForgeEquipment, 99);
    EXPECT_EQ(Badge(MissionSystem::GuideRedDotPath()), 0);
    missions.AddCount(EMissionType::ForgeEquipment, 1);
    EXPECT_EQ(missions.CurGuideMissionCount(), 100);
    EXPECT_EQ(Badge(MissionSystem::GuideRedDotPath()), 1);
    ASSERT_TRUE(missions.TryCompleteGuideMission(reward));
    EXPECT_EQ(reward, Reward(ECurrencyType::Gold, 3000));

    // 16 is cumulative: the five stages cleared long ago complete it at once.
    EXPECT_EQ(missions.CurGuideMissionCount(), 5);
    ASSERT_TRUE(missions.TryCompleteGuideMission(reward));
    EXPECT_EQ(reward, Reward(ECurrencyType::Diamond, 80));
    EXPECT_EQ(missions.CurGuideMissionIndex(), 17);
    // The unlock system's guide progress follows each completion.
    EXPECT_EQ(World::Get<UnlockSystem>().GetProgress(Enums::EContentsCondition::Guide), 16);
}

TEST(GuideMissions, ANonCumulativeRowOfTheSameTypeStartsFromZeroAndTheChainEnds) {
    TestSupport::TempFolder data;
    const Json guide =
        TableOf({GuideRow(0, EMissionType::ForgeEquipment, 2, false, ECurrencyType::Gold, 10),
                 GuideRow(1, EMissionType::ForgeEquipment, 3, false, ECurrencyType::Gold, 20),
                 GuideRow(2, EMissionType::ForgeEquipment, 5, true, ECurrencyType::Diamond, 30)});
    // The table given here takes the place of the shipped guide table in this World, so the test
    // does not depend on shipped rows.
    World world(data.Path(), UtcTicks(2025, 6, 1, 10), {{"TableDatas/GuideMissionTable", guide}});
    MissionSystem& missions = Missions();
    EventLog log;
    log.WatchGuide();
    Reward reward;

    // Four items against a target of 2: the two left over are dropped, because the next row starts
    // from 0.
    missions.AddCount(EMissionType::ForgeEquipment, 4);
    ASSERT_TRUE(missions.TryCompleteGuideMission(reward));
    EXPECT_EQ(reward, Reward(ECurrencyType::Gold, 10));
    EXPECT_EQ(missions.CurGuideMissionCount(), 0) << "the next row is not cumulative";

    missions.AddCount(EMissionType::ForgeEquipment, 3);
    ASSERT_TRUE(missions.TryCompleteGuideMission(reward));
    EXPECT_EQ(missions.CurGuideMissionCount(), 3) << "the next row is cumulative and keeps what was counted";
    EXPECT_FALSE(missions.TryCompleteGuideMission(reward));
    // The kept 3 plus these 2 reach the target of 5. Had the count restarted on this row, the
    // claim would be refused.
    missions.AddCount(EMissionType::ForgeEquipment, 2);
    ASSERT_TRUE(missions.TryCompleteGuideMission(reward));
    EXPECT_EQ(reward, Reward(ECurrencyType::Diamond, 30));
    EXPECT_EQ(log.Lines,
              (std::vector<std::string>{"completed 0", "completed 1", "hint ForgeEquipment", "completed 2"}));

    // Past the last row: nothing to claim, no hint, and the badge stays off.
    log.Lines.clear();
    missions.AddCount(EMissionType::ForgeEquipment, 50);
    // The index rests one past the last row. From there the current count reads 0, even though the
    // 50 items still go into the total.
    EXPECT_EQ(missions.CurGuideMissionIndex(), 3);
    EXPECT_EQ(missions.CurGuideMissionCount(), 0);
    EXPECT_FALSE(missions.TryCompleteGuideMission(reward));
    EXPECT_EQ(reward, Reward(ECurrencyType::Gold, 0));
    EXPECT_TRUE(log.Lines.empty());
    EXPECT_EQ(Badge(MissionSystem::GuideRedDotPath()), 0);
    // 4 + 3 + 2 + 50: neither the restarts nor the end of the chain touch the total.
    EXPECT_EQ(missions.GetTotalCount(EMissionType::ForgeEquipment), 59);
}

TEST(GuideMissions, ANegativeSavedIndexRestartsTheChainInsteadOfStickingForGood) {
    TestSupport::TempFolder data;
    World world(data.Path(), UtcTicks(2025, 6, 1, 10));
    world.WriteSave("MissionDTO", {{"CurGuideMissionIndex", -7}});
    // The loaded -7 becomes 0, the first row. The claim below then shows that the chain really
    // moves on from there.
    EXPECT_EQ(Missions().CurGuideMissionIndex(), 0);
    Missions().AddCount(EMissionType::ForgeEquipment, 1);
    Reward reward;
    EXPECT_TRUE(Missions().TryCompleteGuideMission(reward));
    EXPECT_EQ(reward, Reward(ECurrencyType::ForgeStone, 10));
}
