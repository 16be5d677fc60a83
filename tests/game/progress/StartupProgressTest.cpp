/*
 * Starts the real game over hand-written save files and checks that a new day's reset and a forge
 * upgrade finished while closed are applied once and survive to the next launch. Each test makes a
 * first launch through a helper, one ended by a kill and one after an explicit flush, then starts
 * the game again on the same folder. Whatever the second launch shows must therefore have come
 * through the files.
 */
#include "Common/Enums/EContentsCondition.hpp"
#include "Common/Enums/EMissionType.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "support/GameSession.hpp"
#include "support/Relaunch.hpp"
#include "support/SaveFolder.hpp"
#include "support/TempFolder.hpp"
#include "support/Utc.hpp"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// The real start-up, headless, over save files of an earlier run: what the next launch finds.

using namespace Brimhold;
using Enums::EContentsCondition;
using Enums::EMissionType;
using Json = nlohmann::ordered_json;
using TestSupport::UtcTicks;

namespace {

constexpr std::int64_t Second = TestSupport::TicksPerSecond;

// Starts the game at `wallTicks` and lets the splash run the start-up sequence.
std::unique_ptr<TestSupport::GameSession> StartGame(const std::filesystem::path& data,
                                                    std::int64_t wallTicks) {
    auto game = std::make_unique<TestSupport::GameSession>(data);
    game->App().GetWallClock().Freeze(wallTicks);
    const auto result = game->Run("frames 3\nwait-real 2\n");
    // ADD_FAILURE records the error and goes on; gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    if (!result.ok) ADD_FAILURE() << "line " << result.line << ": " << result.error;
    return game;
}

// Total, daily and guide count in that order, as one JSON array, so a single comparison checks all
// three and a failure prints them together.
Json MissionCounts() {
    const auto& missions = SystemRegistry::Get<MissionSystem>();
    return {missions.GetTotalCount(EMissionType::UpgradeForge),
            missions.GetDailyCount(EMissionType::UpgradeForge),
            missions.GetGuideCount(EMissionType::UpgradeForge)};
}

} // namespace

TEST(StartupProgress, AKillHalfAMinuteAfterUtcMidnightKeepsTheResetDailyCounts) {
    TestSupport::TempFolder data;
    const TestSupport::SaveFolder files(data.Path());
    const std::int64_t yesterday = UtcTicks(2025, 6, 1, 22);
    const std::int64_t midnight = UtcTicks(2025, 6, 2);
    // The stamp is 22:00 on 1 June and the launch comes at 00:00:30 on 2 June, so the day has
    // changed after only two and a half hours.
    files.WriteSave("TimeDTO", {{"LastDailyTicks", yesterday}});
    files.WriteSave("MissionDTO",
                    {{"DailyCounts", {{{"Type", 0}, {"Count", 5}}, {{"Type", 12}, {"Count", 2}}}},
                     {"ClaimedDailyIds", {1}}});

    // Killed 30 s after midnight, long before the deferred flush would run.
    ASSERT_TRUE(TestSupport::RunAndKill([&](int ready) {
        // `game` stays in scope while the process waits to be killed, so no destructor gets to
        // save anything; the reset must already be on disk.
        auto game = StartGame(data.Path(), midnight + 30 * Second);
        TestSupport::SignalReadyAndWait(ready);
    }));
    // Read before the second launch, which could otherwise repeat the reset and hide that the
    // first one was never written.
    const Json saved = files.ReadJson("MissionDTO");
    EXPECT_EQ(saved["ClaimedDailyIds"], Json::array()) << saved.dump();
    for (const Json& entry : saved["DailyCounts"]) EXPECT_NE(entry["Type"], 12) << saved.dump();

    // Ten seconds later on the same UTC day. If the first launch saved its new day stamp, nothing
    // is reset here and the zero must come from the file.
    auto game = StartGame(data.Path(), midnight + 40 * Second);
    auto& missions = SystemRegistry::Get<MissionSystem>();
    EXPECT_FALSE(missions.IsDailyClaimed(1)) << "yesterday's claim came back";
    EXPECT_EQ(missions.GetDailyCount(EMissionType::UpgradeForge), 0);
    EXPECT_EQ(missions.GetDailyCount(EMissionType::LoginDaily), 1) << "today's login only";
}

TEST(StartupProgress, AForgeLevelUpWhoseTimerEndedWhileClosedCountsOnceEverywhere) {
    TestSupport::TempFolder data;
    const TestSupport::SaveFolder files(data.Path());
    const std::int64_t now = UtcTicks(2025, 6, 1, 12);
    // 11:00 on the same UTC day as the launch at 12:00, so no daily reset mixes with the counts
    // under test.
    files.WriteSave("TimeDTO", {{"LastDailyTicks", now - 3600 * Second}});
    // Level 0 with an upgrade whose end time passed a minute before the launch: start-up has to
    // finish it and reach level 1.
    files.WriteSave("ForgeDTO", {{"Level", 0}, {"Upgrade", 3}, {"UpgradeEndTime", now - 60 * Second}});

    ASSERT_EQ(TestSupport::RunLaunch([&] {
                  auto game = StartGame(data.Path(), now);
                  EXPECT_EQ(SystemRegistry::Get<ForgeSystem>().Level(), 1);
                  EXPECT_EQ(MissionCounts(), Json({1, 1, 1})) << "total, daily, guide";
                  EXPECT_EQ(SystemRegistry::Get<UnlockSystem>().GetProgress(EContentsCondition::ForgeLevel),
                            1);
                  // Writes the new level and counts now, so the next launch does not depend on a
                  // deferred save. The callback then returns 1 if an expectation failed, which the
                  // outer ASSERT_EQ turns into a failure.
                  SystemRegistry::Get<SaveLoadSystem>().FlushAll();
                  return ::testing::Test::HasFailure() ? 1 : 0;
              }),
              0);

    // The next launch finds the level, not the level-up again.
    auto game = StartGame(data.Path(), now + 60 * Second);
    EXPECT_EQ(SystemRegistry::Get<ForgeSystem>().Level(), 1);
    // Still 1 each; an upgrade finished a second time would give 2.
    EXPECT_EQ(MissionCounts(), Json({1, 1, 1}));
}
