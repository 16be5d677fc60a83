#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/OfflineSystem.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/DailyMissionTable.hpp"
#include "game/progress/ProgressWorld.hpp"
#include "support/TempFolder.hpp"
#include <fstream>
#include <gtest/gtest.h>

// The first launch runs in a child process with a registry of its own, as an earlier run of the
// game would; the test process is the relaunch over the same data folder, at the same wall time.

using namespace Brimhold;
using Enums::EMissionType;
using ProgressTests::Json;
using ProgressTests::RunLaunch;
using ProgressTests::Second;
using ProgressTests::UtcTicks;
using ProgressTests::World;

namespace {

const std::int64_t Start = UtcTicks(2025, 6, 1, 10);
// Where both launches read the state: 2 h 10 min after the first start.
const std::int64_t Then = Start + (2 * 3600 + 600) * Second;

// Everything the missions and the idle timer say through their public faces.
Json Snapshot() {
    MissionSystem& missions = World::Get<MissionSystem>();
    OfflineSystem& offline = World::Get<OfflineSystem>();
    auto& badges = World::Get<ReddotSystem>().Tree();
    Json counts = Json::object();
    for (const auto& entry : Enums::EnumEntries(EMissionType{})) {
        counts[std::string(entry.Name)] = {missions.GetTotalCount(entry.Value),
                                           missions.GetDailyCount(entry.Value),
                                           missions.GetGuideCount(entry.Value)};
    }
    Json daily = Json::object();
    for (int id : World::Get<TableSystem>().GetTable<DailyMissionTable>()->GetKeys())
        daily[std::to_string(id)] = {missions.IsDailyClaimed(id),
                                     badges.GetValue(MissionSystem::DailyRedDotPath(id))};
    return {{"counts", counts},
            {"daily", daily},
            {"guideIndex", missions.CurGuideMissionIndex()},
            {"guideCount", missions.CurGuideMissionCount()},
            {"guideBadge", badges.GetValue(MissionSystem::GuideRedDotPath())},
            {"stamp", offline.TimeStamp()},
            {"fullAt", offline.FullAtTicks()},
            {"tampered", offline.IsTampered()},
            {"claimable", offline.IsClaimable()},
            {"claimableSeconds", offline.ClaimableSeconds()}};
}

void WriteSnapshot(const std::filesystem::path& file) { std::ofstream(file) << Snapshot().dump(2); }

// Counts from the real entry points, two daily claims and two guide claims, an idle claim after
// two hours; the mission records are written as a claim's caller writes them. Exit codes: 0
// done, 4 a claim refused.
int PlayFirstLaunch(const std::filesystem::path& dataDir, const std::filesystem::path& snapshot) {
    World world(dataDir, Start);
    MissionSystem& missions = World::Get<MissionSystem>();
    OfflineSystem& offline = World::Get<OfflineSystem>();
    missions.AddCount(EMissionType::LoginDaily, 1);
    missions.HandleForged(6);
    for (int i = 0; i < 12; ++i) missions.HandleWaveEnded(i, true);
    missions.HandleEnemyKilled(Enums::EEnemyType::boss);
    missions.HandleCombatPowerChanged(0.0f, 98765.4f);
    Reward reward;
    if (!missions.TryCompleteDailyMission(1, reward) || !missions.TryCompleteDailyMission(4, reward))
        return 4;
    if (!missions.TryCompleteGuideMission(reward) || !missions.TryCompleteGuideMission(reward)) return 4;
    World::Get<SaveLoadSystem>().FlushAll();

    world.ShiftClock(2 * 3600.0);
    if (offline.Claim() != 2 * 3600) return 4;
    world.SetClock(Then);
    WriteSnapshot(snapshot);
    return 0;
}

} // namespace

TEST(ProgressRelaunch, MissionAndIdleStateReadBackTheSame) {
    TestSupport::TempFolder data;
    const auto first = data / "first.json";
    ASSERT_EQ(RunLaunch([&] { return PlayFirstLaunch(data / "game", first); }), 0);

    World world(data / "game", Then);
    const Json before = World::ReadJsonFile(first);
    const Json after = Snapshot();
    EXPECT_EQ(after, before) << "first launch:\n" << before.dump(2) << "\nrelaunch:\n" << after.dump(2);

    // And what that state is, so that two equally wrong launches cannot pass.
    EXPECT_EQ(after["counts"]["ForgeEquipment"], Json::array({6, 6, 6}));
    EXPECT_EQ(after["counts"]["ClearWave"], Json::array({12, 12, 12}));
    EXPECT_EQ(after["counts"]["CombatPower"], Json::array({98765, 98765, 98765}));
    EXPECT_EQ(after["daily"]["1"], Json::array({true, 0}));
    EXPECT_EQ(after["daily"]["4"], Json::array({true, 0}));
    EXPECT_EQ(after["daily"]["5"], Json::array({false, 0}));
    EXPECT_EQ(after["guideIndex"], 2);
    EXPECT_EQ(after["guideCount"], 12) << "guide 2 clears a wave, counted cumulatively";
    EXPECT_EQ(after["guideBadge"], 1);
    EXPECT_EQ(after["stamp"], Start + 2 * 3600 * Second);
    EXPECT_EQ(after["claimableSeconds"], 600);
    EXPECT_EQ(after["tampered"], false);
}

TEST(ProgressRelaunch, AClockRollbackLockStaysForGood) {
    TestSupport::TempFolder data;
    const auto first = data / "first.json";
    ASSERT_EQ(RunLaunch([&] {
                  World world(data / "game", Start);
                  OfflineSystem& offline = World::Get<OfflineSystem>();
                  world.ShiftClock(-60.0);
                  if (offline.Claim() != 0) return 4;
                  WriteSnapshot(first);
                  return 0; // nothing flushed: the lock must have been written at once
              }),
              0);

    World world(data / "game", Start + 10 * 3600 * Second);
    OfflineSystem& offline = World::Get<OfflineSystem>();
    int claimable = 0;
    offline.OnClaimable.Subscribe([&] { ++claimable; });
    EXPECT_TRUE(offline.IsTampered());
    EXPECT_EQ(offline.TimeStamp(), Start);
    EXPECT_FALSE(offline.IsClaimable());
    EXPECT_EQ(offline.Claim(), 0);
    world.RunReal(3.0);
    EXPECT_EQ(claimable, 0);
    EXPECT_EQ(World::ReadJsonFile(first)["tampered"], true);
}
