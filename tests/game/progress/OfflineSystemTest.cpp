/*
 * Checks how much idle time a player can claim, when the stored stamp moves and when the reward
 * locks. ShiftClock and SetClock move the wall clock without waiting, while RunReal lets the watch
 * look at it. A claim pays the whole seconds since the stamp, from 300 up to 14,400, then stamps
 * the present moment and writes it at once. A clock behind the stamp pays nothing and makes the
 * claim set the tamper flag. Saves are written before the first Offline() call, which loads them.
 */
#include "Core/@System/OfflineSystem.hpp"
#include "game/progress/ProgressWorld.hpp"
#include "support/TempFolder.hpp"
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace Brimhold;
using ProgressTests::Json;
using ProgressTests::Second;
using ProgressTests::UtcTicks;
using ProgressTests::World;

namespace {

const std::int64_t Start = UtcTicks(2025, 6, 1, 10);

OfflineSystem& Offline() { return World::Get<OfflineSystem>(); }

} // namespace

TEST(OfflineSystem, ClaimsCountWholeSecondsFromTheLastStampUpToFourHours) {
    TestSupport::TempFolder data;
    World world(data.Path(), Start);
    OfflineSystem& offline = Offline();
    std::vector<std::int64_t> claimed;
    offline.OnClaimed.Subscribe([&](std::int64_t s) { claimed.push_back(s); });

    // A refused claim keeps its stamp, so waits add up: 299.9 and 0.1 make 300. A paid one drops
    // the rest: after 14,400.5 the half second is gone, and the next wait of 10,800.9 gives
    // 10,800.
    const struct {
        double wait;         // seconds since the previous claim's moment
        std::int64_t result; // what the claim gives
        bool restamps;
    } steps[] = {
        {299.9, 0, false}, // too early: the stamp stays
        {0.1, 300, true},  // 300 s since the first start
        {14'400.5, 14'400, true},   {3 * 3600.0 + 0.9, 10'800, true},
        {5 * 3600.0, 14'400, true}, // the time beyond four hours is lost
    };
    std::vector<std::int64_t> expectedEvents;
    for (const auto& step : steps) {
        SCOPED_TRACE("after " + std::to_string(step.wait) + " s");
        const std::int64_t stampBefore = offline.TimeStamp();
        world.ShiftClock(step.wait);
        EXPECT_EQ(offline.IsClaimable(), step.result > 0);
        EXPECT_EQ(offline.ClaimableSeconds(), step.result);
        EXPECT_EQ(offline.Claim(), step.result);
        // The stamp goes to the present and not to the old stamp plus the seconds paid, which is
        // why fractions and time beyond the limit are lost.
        EXPECT_EQ(offline.TimeStamp(), step.restamps ? world.Now() : stampBefore);
        EXPECT_EQ(offline.FullAtTicks(), offline.TimeStamp() + OfflineSystem::MaxOfflineSeconds * Second);
        if (step.restamps) {
            expectedEvents.push_back(step.result);
            // Written at once, not at the next flush.
            EXPECT_EQ(world.ReadJson("OfflineDTO")["TimeStamp"].get<std::int64_t>(), world.Now());
            EXPECT_FALSE(offline.IsClaimable());
        }
    }
    EXPECT_EQ(claimed, expectedEvents);
}

TEST(OfflineSystem, ALoadedStampIsNotRewrittenAndTheClockGoingForwardGrowsTheRewardAtOnce) {
    TestSupport::TempFolder data;
    World world(data.Path(), Start);
    world.WriteSave("OfflineDTO", {{"TimeStamp", Start - 60 * Second}, {"TamperDetected", false}});
    const auto written = std::filesystem::last_write_time(world.SaveFile("OfflineDTO"));
    OfflineSystem& offline = Offline();
    EXPECT_EQ(offline.TimeStamp(), Start - 60 * Second);
    EXPECT_EQ(std::filesystem::last_write_time(world.SaveFile("OfflineDTO")), written)
        << "only a first start writes at Init";
    // A second sign that nothing was rewritten, in case the file time is too coarse to show it.
    EXPECT_FALSE(std::filesystem::exists(world.SaveFile("OfflineDTO").string() + ".bak"));
    EXPECT_EQ(offline.ClaimableSeconds(), 0);
    world.ShiftClock(3600.0);
    // The 60 s before the start count too: 60 + 3600.
    EXPECT_EQ(offline.ClaimableSeconds(), 3660);
}

TEST(OfflineSystem, StampsFromDamagedFilesNeitherOverflowNorPay) {
    constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    TestSupport::TempFolder data;
    World world(data.Path(), Start);
    // The stamp far in the past (a file that lost it reads 0): the most the reward can be.
    world.WriteSave("OfflineDTO", {{"TimeStamp", Min}});
    OfflineSystem& offline = Offline();
    EXPECT_TRUE(offline.IsClaimable());
    EXPECT_EQ(offline.ClaimableSeconds(), OfflineSystem::MaxOfflineSeconds);
    EXPECT_EQ(offline.FullAtTicks(), Min + OfflineSystem::MaxOfflineSeconds * Second);
    EXPECT_EQ(offline.Claim(), OfflineSystem::MaxOfflineSeconds);
    EXPECT_EQ(offline.TimeStamp(), Start);

    // A stamp at the end of time: the clock is behind it, so a claim locks the reward.
    world.SetClock(Max);
    // Stamps whatever the clock shows, which puts the extreme value in place without another save
    // file.
    offline.MarkTimeStamp();
    world.SetClock(Start);
    // Max plus four hours would not fit in 64 bits.
    EXPECT_EQ(offline.FullAtTicks(), Max) << "saturates instead of wrapping";
    EXPECT_FALSE(offline.IsClaimable());
    EXPECT_EQ(offline.Claim(), 0);
    EXPECT_TRUE(offline.IsTampered());
}

TEST(OfflineSystem, AClaimBetweenTwoLooksOfTheWatchLeavesOneWatchRunning) {
    TestSupport::TempFolder data;
    World world(data.Path(), Start);
    OfflineSystem& offline = Offline();
    int claimable = 0;
    offline.OnClaimable.Subscribe([&] { ++claimable; });
    world.RunReal(2.0);

    // The clock jumps and the player claims before the watch looks again.
    world.ShiftClock(600.0);
    // The claim moves the stamp before the watch can look, so there is nothing left to announce.
    ASSERT_EQ(offline.Claim(), 600);
    world.RunReal(3.0);
    EXPECT_EQ(claimable, 0);

    // Exactly the 300 s minimum since that claim. A second watch started by it would announce the
    // same moment again.
    world.ShiftClock(300.0);
    world.RunReal(3.0);
    EXPECT_EQ(claimable, 1) << "announced once, not once per watch started";
    world.RunReal(3.0);
    // The reward is still unclaimed, yet further looks do not repeat the announcement.
    EXPECT_EQ(claimable, 1);
}
