/*
 * Plays launches of the game through scripts and checks the idle reward, its tamper lock and the
 * mission counts at the start of a UTC day. Start opens a session on a temporary folder, freezes
 * the wall clock and hooks the idle-reward events to counters; Play then moves the clock and lets
 * real time pass. The tests compare the live systems, the counters and the JSON files on disk.
 * Save files must be seeded before Start, because start-up reads them.
 */
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/OfflineSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "core/ScopedSubscription.hpp"
#include "game/progress/ProgressWorld.hpp"
#include "support/GameSession.hpp"
#include "support/TempFolder.hpp"
#include <fstream>
#include <gtest/gtest.h>

// The whole game started headless, as a player would start it; the wall clock stands still
// unless the script's `clock` moves it.

using namespace Brimhold;
using Enums::EMissionType;
using ProgressTests::Json;
using ProgressTests::Second;
using ProgressTests::UtcTicks;
using TestSupport::GameSession;

namespace {

class ProgressScenario : public ::testing::Test {
protected:
    // The clock is frozen before the first frame, so start-up already sees `wallTicks`. The
    // counters are hooked after start-up and count only what happens from then on.
    void Start(std::int64_t wallTicks) {
        game = std::make_unique<GameSession>(data.Path());
        game->App().GetWallClock().Freeze(wallTicks);
        Play("frames 3\nwait-real 2\n"); // the splash has run start-up
        ASSERT_TRUE(SystemRegistry::Has<OfflineSystem>()) << "start-up obtains the idle-reward timer";
        ASSERT_TRUE(SystemRegistry::Has<MissionSystem>()) << "start-up obtains the missions";
        OfflineSystem& offline = SystemRegistry::Get<OfflineSystem>();
        subscriptions.push_back(offline.OnClaimable.SubscribeScoped([this] { ++claimable; }));
        subscriptions.push_back(offline.OnTamperDetected.SubscribeScoped([this] { ++tampered; }));
        subscriptions.push_back(
            offline.OnClaimed.SubscribeScoped([this](std::int64_t s) { claimed.push_back(s); }));
    }
    void Play(const std::string& script) {
        const auto result = game->Run(script);
        ASSERT_TRUE(result.ok) << "line " << result.line << ": " << result.error;
    }
    // Creates the folder itself, since it runs before any game has. The temporary stream closes at
    // the end of the statement, so the file is complete when Start reads it.
    void Seed(const std::string& key, const Json& json) {
        std::filesystem::create_directories(data / "SaveData");
        std::ofstream(SaveFile(key)) << json.dump(2);
    }
    std::filesystem::path SaveFile(const std::string& key) const {
        return data / "SaveData" / (key + ".json");
    }
    // Parses the file anew on each call, so it shows what has reached the disk, not what the
    // system holds in memory.
    Json Saved(const std::string& key) const { return ProgressTests::World::ReadJsonFile(SaveFile(key)); }
    std::int64_t WallNow() { return game->App().GetWallClock().UtcNowTicks(); }
    static OfflineSystem& Offline() { return SystemRegistry::Get<OfflineSystem>(); }
    static MissionSystem& Missions() { return SystemRegistry::Get<MissionSystem>(); }

    // Members go in reverse order: subscriptions, counters, session, then this folder, so the path
    // outlives the game that uses it.
    TestSupport::TempFolder data;
    std::unique_ptr<GameSession> game;
    int claimable = 0;
    int tampered = 0;
    std::vector<std::int64_t> claimed;
    std::vector<Engine::ScopedSubscription> subscriptions; // last: ends before the counters go
};

const std::int64_t FirstStart = UtcTicks(2025, 6, 1, 10);

} // namespace

TEST_F(ProgressScenario, FourMinutesFiftyNineAfterTheFirstStartNothingIsClaimableAndFiveMinutesIs) {
    Start(FirstStart);
    // Two seconds in, long before the save flush: only an immediate write can have made it.
    ASSERT_TRUE(std::filesystem::exists(SaveFile("OfflineDTO")))
        << "the first start's stamp is written at once";
    EXPECT_EQ(Saved("OfflineDTO")["TimeStamp"].get<std::int64_t>(), FirstStart);

    // 299 s is one second short of the five minutes. The three real seconds give the watch time to
    // announce wrongly if it were going to.
    Play("clock 299\nwait-real 3\n");
    EXPECT_FALSE(Offline().IsClaimable());
    EXPECT_EQ(Offline().ClaimableSeconds(), 0);
    EXPECT_EQ(Offline().Claim(), 0);
    // If the early claim had restamped, the one second added below would give 1 s, not 300.
    EXPECT_EQ(Offline().TimeStamp(), FirstStart) << "an early claim leaves the stamp";
    EXPECT_EQ(claimable, 0);

    // 299 + 1 = 300 s, so the limit itself already counts as claimable.
    Play("clock 1\nwait-real 2\n");
    EXPECT_TRUE(Offline().IsClaimable());
    EXPECT_EQ(Offline().ClaimableSeconds(), 300);
    EXPECT_EQ(claimable, 1) << "the watch announces it within a second of real time";
    Play("wait-real 5\n");
    EXPECT_EQ(claimable, 1) << "and only once";
}

TEST_F(ProgressScenario, AClaimAfterFiveHoursGivesFourHoursAndTheNextFiveMinutesAreAnnouncedAgain) {
    Start(FirstStart);
    // 18,000 s is five hours, and the claim pays at most 14,400 s, which is four. The fifth hour
    // is lost, because the stamp moves to the present and not to four hours after the old one.
    Play("clock 18000\nwait-real 2\n");
    EXPECT_EQ(claimable, 1);
    EXPECT_EQ(Offline().Claim(), 14'400);
    EXPECT_EQ(claimed, std::vector<std::int64_t>{14'400});
    // An exact match is possible only because the wall clock is frozen between the claim and this
    // check.
    EXPECT_EQ(Saved("OfflineDTO")["TimeStamp"].get<std::int64_t>(), WallNow())
        << "restamped and written at once";
    EXPECT_FALSE(Offline().IsClaimable());

    // Counted from the new stamp: 299 s is too early, and the next second makes 300 and a second
    // announcement.
    Play("clock 299\nwait-real 3\n");
    EXPECT_EQ(claimable, 1);
    Play("clock 1\nwait-real 2\n");
    EXPECT_EQ(claimable, 2) << "the claim started a new watch";
}

TEST_F(ProgressScenario, AClaimWithTheClockSetBackLocksTheIdleRewardAndIsWrittenAtOnce) {
    Start(FirstStart);
    // Puts the clock a minute before the stamp. Waiting alone must not set the lock; the claim
    // does.
    Play("clock -60\nwait-real 2\n");
    EXPECT_FALSE(Offline().IsClaimable());
    EXPECT_FALSE(Offline().IsTampered()) << "found only by a claim";
    EXPECT_EQ(Offline().Claim(), 0);
    EXPECT_EQ(tampered, 1);
    // The whole document is compared: the old stamp stays beside the flag, and no other member may
    // appear.
    EXPECT_EQ(Saved("OfflineDTO"), (Json{{"TimeStamp", FirstStart}, {"TamperDetected", true}}));

    // Moving the clock forward again pays nothing, ever.
    Play("clock 36000\nwait-real 3\n");
    // The clock is now 36,000 - 60 = 35,940 s past the stamp, which would be claimable if the lock
    // were not set.
    EXPECT_FALSE(Offline().IsClaimable());
    EXPECT_EQ(Offline().ClaimableSeconds(), 0);
    EXPECT_EQ(Offline().Claim(), 0);
    EXPECT_EQ(tampered, 1) << "the lock is found once";
    EXPECT_EQ(claimable, 0);
    EXPECT_TRUE(claimed.empty());
}

TEST_F(ProgressScenario, EachLaunchCountsOneLoginAndANewUtcDayIsResetBeforeIt) {
    // Yesterday: two logins counted in total, today's login claimed, a guide mission done.
    const auto entry = [](EMissionType type, int count) {
        return Json{{"Type", static_cast<int>(type)}, {"Count", count}};
    };
    // Only nine hours before the start at 07:00, but on the previous UTC date: the reset follows
    // the calendar day, not 24 elapsed hours.
    Seed("TimeDTO", {{"LastDailyTicks", UtcTicks(2025, 5, 31, 22)}});
    Seed("MissionDTO",
         {{"TotalCounts", {entry(EMissionType::LoginDaily, 2), entry(EMissionType::KillEnemy, 40)}},
          {"DailyCounts", {entry(EMissionType::LoginDaily, 1), entry(EMissionType::KillEnemy, 40)}},
          {"GuideCounts", {entry(EMissionType::LoginDaily, 2)}},
          {"CurGuideMissionIndex", 1},
          {"ClaimedDailyIds", {1}}});
    Start(UtcTicks(2025, 6, 1, 7));

    EXPECT_EQ(Missions().GetTotalCount(EMissionType::LoginDaily), 3);
    // The seeded 1 is cleared and the login adds 1. Without a reset this would be 2, and with the
    // login counted first it would be 0.
    EXPECT_EQ(Missions().GetDailyCount(EMissionType::LoginDaily), 1) << "reset first, then today's login";
    EXPECT_EQ(Missions().GetDailyCount(EMissionType::KillEnemy), 0);
    EXPECT_EQ(Missions().GetTotalCount(EMissionType::KillEnemy), 40);
    EXPECT_FALSE(Missions().IsDailyClaimed(1));
    EXPECT_EQ(Missions().CurGuideMissionIndex(), 1);
    Reward reward;
    // Id 1 was seeded as claimed, so completing it again shows that the reset released it.
    EXPECT_TRUE(Missions().TryCompleteDailyMission(1, reward));
}
