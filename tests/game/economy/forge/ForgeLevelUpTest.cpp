/*
 * Checks the forge's level-up cycle and the red dot badges that follow it. Presses add up until
 * they reach the level's count, the last one starts a timer, and once it has run out
 * TryCompleteLevelUp() raises the level and clears both. End times are wall clock ticks, so some
 * tests set the wall clock directly, while others let the app run to exercise the watch that
 * updates the badges. Tests that edit the level table or the save do so before they first use the
 * forge.
 */
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/Table/Data/ForgeLevelData.hpp"
#include "ForgeWorld.hpp"

using namespace Brimhold;
using Brimhold::Enums::ECurrencyType;
using ForgeTests::Json;

namespace {

class LevelUp : public ForgeTests::World {
protected:
    // Level 0 with a one-press, 60-minute upgrade.
    void OnePressHour() {
        // Called before the forge is first used, so that the forge starts with the edited row.
        assets.EditRow("ForgeLevelTable", 0, [](Json& row) {
            row["UpgradeCount"] = 1;
            row["UpgradeDuration"] = 60;
        });
    }
    void Listen() {
        // Both events go into one list, so a test can check that a level event follows the presses
        // that led to it.
        Forge().OnUpgradeChanged.Subscribe(
            [this](int presses) { events.push_back("presses " + std::to_string(presses)); });
        Forge().OnLevelUp.Subscribe(
            [this](int level) { events.push_back("level " + std::to_string(level)); });
    }
    // Reads the badge value from the red dot tree; the tests expect 0 for dark and 1 for lit.
    static int Dot(const char* path) { return SystemRegistry::Get<ReddotSystem>().Tree().GetValue(path); }
    static int UpgradeDot() { return Dot(ForgeSystem::UpgradePath); }
    static int SkipDot() { return Dot(ForgeSystem::SkipPath); }
    static int CompleteDot() { return Dot(ForgeSystem::CompletePath); }
    // A gold change refreshes the badges without touching the timer.
    static void Refresh() { Wallet().Add(ECurrencyType::Gold, 0); }

    std::vector<std::string> events;
};

} // namespace

// Shipped level 0: 3 presses, then a 1-minute timer.
TEST_F(LevelUp, ThePressThatReachesTheCountStartsTheTimerAndLaterPressesAreIgnored) {
    Listen();
    const std::int64_t start = app.WallNow();
    Forge().Upgrade();
    Forge().Upgrade();
    EXPECT_TRUE(Forge().CanAccumulate());
    EXPECT_EQ(Forge().UpgradeEndTime(), 0);
    Forge().Upgrade();
    // One minute is 600,000,000 ticks, so a tick is 100 nanoseconds. The timer counts from the
    // press that reached the count, not from the first one.
    EXPECT_EQ(Forge().UpgradeEndTime(), start + 600'000'000);
    EXPECT_FALSE(Forge().CanAccumulate());
    // A press during the timer changes nothing: progress stays at 3 and no fourth event appears.
    Forge().Upgrade();
    EXPECT_EQ(Forge().UpgradeProgress(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"presses 1", "presses 2", "presses 3"}));
    const Json file = Flushed("ForgeDTO");
    EXPECT_EQ(file["Upgrade"], 3);
    EXPECT_EQ(file["UpgradeEndTime"], start + 600'000'000);
}

TEST_F(LevelUp, TheLevelRisesOnlyOnceTheTimerHasRunOut) {
    OnePressHour();
    Listen();
    Forge().Upgrade();
    const std::int64_t end = Forge().UpgradeEndTime();
    EXPECT_EQ(end, app.WallNow() + 60 * Minute);
    EXPECT_EQ(Forge().UpgradeProgress(), 1) << "reads 1 until completion";
    EXPECT_FALSE(Forge().TryCompleteLevelUp());

    // The end is inclusive: one tick earlier is too soon, and the end tick itself already counts
    // as complete.
    app.SetWallClock(end - 1);
    EXPECT_FALSE(Forge().IsUpgradeComplete());
    EXPECT_FALSE(Forge().TryCompleteLevelUp());
    app.SetWallClock(end);
    EXPECT_TRUE(Forge().IsUpgradeComplete());
    EXPECT_TRUE(Forge().TryCompleteLevelUp());
    EXPECT_EQ(Forge().Level(), 1);
    EXPECT_EQ(Forge().UpgradeProgress(), 0);
    EXPECT_EQ(Forge().UpgradeEndTime(), 0);
    // Completion has reset the timer to 0, which means no timer, so a second call cannot raise the
    // level again.
    EXPECT_FALSE(Forge().TryCompleteLevelUp());
    EXPECT_EQ(events, (std::vector<std::string>{"presses 1", "level 1"}));

    // Level 1 forges items of level 3 to 8.
    Loadout();
    // Thirty items make a level outside the range likely to show up, while the checks depend on no
    // particular roll.
    Forge().Forge(30);
    for (int id : Forge().ForgeSlots()) {
        const int level = Inventory().Get(id)->Level();
        EXPECT_GE(level, 3);
        EXPECT_LE(level, 8);
    }
}

TEST_F(LevelUp, TheSkipBadgeLightsStrictlyUnderThirtyMinutesLeft) {
    OnePressHour();
    Forge().Upgrade();
    const std::int64_t end = Forge().UpgradeEndTime();
    EXPECT_EQ(SkipDot(), 0);
    app.SetWallClock(end - ForgeSystem::SkipThresholdTicks);
    // Moving the wall clock does not update the badges by itself, so each check needs a refresh
    // first.
    Refresh();
    EXPECT_EQ(SkipDot(), 0) << "exactly 30 minutes left";
    app.SetWallClock(end - ForgeSystem::SkipThresholdTicks + 1);
    Refresh();
    EXPECT_EQ(SkipDot(), 1);
    // At the end there is nothing left to skip, so the skip badge gives way to the complete badge.
    app.SetWallClock(end);
    Refresh();
    EXPECT_EQ(SkipDot(), 0);
    EXPECT_EQ(CompleteDot(), 1);
}

TEST_F(LevelUp, APaidSkipShortensTheTimerButNeverPastNowAndTheLevelWaitsForCompletion) {
    OnePressHour();
    Forge().ReduceUpgradeTime(30);
    Forge().CompleteUpgradeNow();
    EXPECT_EQ(Forge().UpgradeEndTime(), 0) << "no timer, nothing to skip";

    Forge().Upgrade();
    const std::int64_t end = Forge().UpgradeEndTime();
    app.SetWallClock(end - 40 * Minute);
    // 40 minutes are left and 30 are taken off, which leaves 10. That is under the 30-minute
    // limit, so the skip badge lights without a separate refresh.
    Forge().ReduceUpgradeTime(30);
    EXPECT_EQ(Forge().UpgradeEndTime(), app.WallNow() + 10 * Minute);
    EXPECT_EQ(SkipDot(), 1);
    EXPECT_EQ(CompleteDot(), 0);

    app.SetWallClock(Forge().UpgradeEndTime() - 5 * Minute);
    // Only 5 minutes are left, so taking off 30 would put the end 25 minutes in the past. It stops
    // at the present time instead.
    Forge().ReduceUpgradeTime(30);
    EXPECT_EQ(Forge().UpgradeEndTime(), app.WallNow());
    EXPECT_EQ(SkipDot(), 0);
    EXPECT_EQ(CompleteDot(), 1);
    EXPECT_EQ(Forge().Level(), 0) << "the player completes it";
    EXPECT_TRUE(Forge().TryCompleteLevelUp());
    EXPECT_EQ(Forge().Level(), 1);
    EXPECT_EQ(CompleteDot(), 0);
}

TEST_F(LevelUp, TheFreeSkipEndsTheTimerNow) {
    OnePressHour();
    Forge().Upgrade();
    app.SetWallClock(Forge().UpgradeEndTime() - 20 * Minute);
    Forge().CompleteUpgradeNow();
    EXPECT_EQ(Forge().UpgradeEndTime(), app.WallNow());
    EXPECT_TRUE(Forge().IsUpgradeComplete());
    EXPECT_EQ(CompleteDot(), 1);
}

// The watch runs on real time; here the wall clock keeps pace with it, as on a phone.
TEST_F(LevelUp, TheWatchTurnsTheBadgesAtThirtyMinutesLeftAndAtTheEnd) {
    OnePressHour();
    Forge().Upgrade();
    EXPECT_EQ(SkipDot(), 0);
    // 1798 seconds have passed, so 30 minutes and 2 seconds are left. The next 3 seconds bring
    // that to 29:59, under the limit, and the last run ends one second after the timer. No refresh
    // is called, so the badges can only change through the watch.
    app.Run(30 * 60 - 2);
    EXPECT_EQ(SkipDot(), 0);
    app.Run(3);
    EXPECT_EQ(SkipDot(), 1);
    EXPECT_EQ(CompleteDot(), 0);
    app.Run(30 * 60);
    EXPECT_EQ(SkipDot(), 0);
    EXPECT_EQ(CompleteDot(), 1);
    // The watch changes badges only; the level still waits for TryCompleteLevelUp().
    EXPECT_EQ(Forge().Level(), 0);
}

TEST_F(LevelUp, AClockSetBackDoesNotShortenTheTimerAndOneSetForwardDoes) {
    OnePressHour();
    Forge().Upgrade();
    const std::int64_t end = Forge().UpgradeEndTime();
    app.Run(29 * 60);
    // On the wall clock 29 - 10 + 2 = 21 minutes have passed by the next check. The time left
    // comes from the wall clock, not from the real time the watch has been running.
    app.SetWallClock(app.WallNow() - 10 * Minute);
    app.Run(2 * 60);
    EXPECT_EQ(SkipDot(), 0) << "31 minutes of real time, but the wall clock says 39 minutes left";
    app.Run(9 * 60);
    EXPECT_EQ(SkipDot(), 1);

    app.SetWallClock(end + 1);
    // A short run is enough for the watch to notice that the clock has jumped past the end.
    app.Run(2);
    EXPECT_EQ(CompleteDot(), 1);
    EXPECT_TRUE(Forge().TryCompleteLevelUp());
}

TEST_F(LevelUp, TheUpgradeBadgeNeedsTheGoldOfOnePressNoTimerAndALevelAbove) {
    Forge();
    Wallet().Add(ECurrencyType::Gold, 149); // level 0 presses cost 150
    EXPECT_EQ(UpgradeDot(), 0);
    Wallet().Add(ECurrencyType::Gold, 1);
    EXPECT_EQ(UpgradeDot(), 1);
    Forge().Upgrade();
    Forge().Upgrade();
    // The gold covers one press, yet the badge is still lit after two, so Upgrade() itself takes
    // no gold.
    EXPECT_EQ(UpgradeDot(), 1);
    Forge().Upgrade(); // the timer starts
    EXPECT_EQ(UpgradeDot(), 0);
}

TEST_F(LevelUp, TheHighestLevelTakesNoPress) {
    app.WriteSave("ForgeDTO", Json{{"Level", 19}});
    // With plenty of gold, the dark badge can only be due to the missing next level.
    Wallet().Add(ECurrencyType::Gold, 1'000'000);
    Listen();
    EXPECT_FALSE(Forge().HasNextLevel());
    EXPECT_EQ(UpgradeDot(), 0);
    Forge().Upgrade();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Forge().UpgradeEndTime(), 0);
}

TEST_F(LevelUp, ATimerThatRanOutWhileTheGameWasClosedCompletesAtStart) {
    const std::int64_t start = app.WallNow();
    ASSERT_TRUE(RunEarlierLaunch([] {
        for (int i = 0; i < 3; ++i) Forge().Upgrade(); // a 1-minute timer
        // The record must be flushed inside the earlier launch, as its file is all that this
        // launch gets from it.
        Saves().FlushAll();
    }));
    app.SetWallClock(start + 2 * Minute);
    // The first use of the forge here finds the timer one minute past its end and raises the level
    // during loading, without a call to TryCompleteLevelUp().
    EXPECT_EQ(Forge().Level(), 1);
    EXPECT_EQ(Forge().UpgradeProgress(), 0);
    EXPECT_EQ(Forge().UpgradeEndTime(), 0);
    EXPECT_EQ(CompleteDot(), 0);
    EXPECT_EQ(Flushed("ForgeDTO")["Level"], 1);
}

TEST_F(LevelUp, ARunningTimerSurvivesARelaunchAndTheWatchStartsAgain) {
    OnePressHour();
    std::int64_t end = 0;
    ASSERT_TRUE(RunEarlierLaunch([] {
        Forge().Upgrade();
        Saves().FlushAll();
    }));
    // Takes the end time from the file before this launch uses the forge, so the check below shows
    // that loading kept it unchanged.
    end = app.ReadJson("ForgeDTO")["UpgradeEndTime"].get<std::int64_t>();
    EXPECT_EQ(Forge().UpgradeEndTime(), end);
    EXPECT_EQ(Forge().UpgradeProgress(), 1);
    EXPECT_EQ(Forge().Level(), 0);
    // After 31 of 60 minutes, 29 are left. Nothing is pressed or refreshed in this launch, so a
    // lit badge means the watch was started from the saved end time.
    app.Run(31 * 60);
    EXPECT_EQ(SkipDot(), 1);
}
