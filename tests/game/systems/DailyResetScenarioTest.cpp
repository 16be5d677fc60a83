/*
 * Plays the headless game across and within a UTC day to check when the stored time is rewritten
 * and when the day event fires. The fixture writes a time record, starts a session over it and
 * freezes the wall clock; script lines then move that clock and let real time pass. A subscription
 * counts day events and notes what the file held at that moment, which the tests compare with the
 * file afterwards.
 */
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/TimeSystem.hpp"
#include "core/ScopedSubscription.hpp"
#include "support/GameSession.hpp"
#include "support/SystemsHarness.hpp"
#include "support/TempFolder.hpp"
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using Brimhold::SystemRegistry;
using Brimhold::TimeSystem;
using TestSupport::GameSession;
using TestSupport::UtcTicks;

namespace {

// The whole game started headless over a save whose time record is from earlier the same day;
// the wall clock stands still unless the script's `clock` moves it.
class DailyResetScenario : public ::testing::Test {
protected:
    void Start(std::int64_t wallTicks, std::int64_t storedTicks) {
        std::filesystem::create_directories(data / "SaveData");
        // The temporary stream closes at the end of this statement, so the record is complete on
        // disk before the session starts.
        std::ofstream(TimeFile()) << nlohmann::ordered_json{{"LastDailyTicks", storedTicks}}.dump(2);
        game = std::make_unique<GameSession>(data.Path());
        // Frozen before the first frames run, so that start-up compares the stored date with
        // exactly this time.
        game->App().GetWallClock().Freeze(wallTicks);
        Play("frames 3\nwait-real 2\n"); // the splash has run start-up
        ASSERT_TRUE(SystemRegistry::Has<TimeSystem>()) << "start-up obtains the time system";
        // Subscribed after start-up, so a day event raised during start-up would not be counted.
        subscriptions.push_back(SystemRegistry::Get<TimeSystem>().OnDayPassed.SubscribeScoped([this] {
            ++days;
            fileAtEvent = StoredTicks();
        }));
    }
    // ASSERT_TRUE leaves only this function: a failing script line fails the test, but the test
    // body carries on.
    void Play(const std::string& script) {
        const auto result = game->Run(script);
        ASSERT_TRUE(result.ok) << "line " << result.line << ": " << result.error;
    }
    std::filesystem::path TimeFile() const { return data / "SaveData" / "TimeDTO.json"; }
    // Returns the raw text so that a test can show the file is unchanged to the byte. A missing
    // file gives empty text, which StoredTicks cannot parse and throws on.
    std::string TimeText() const {
        std::ifstream in(TimeFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::int64_t StoredTicks() const {
        return nlohmann::ordered_json::parse(TimeText())["LastDailyTicks"].get<std::int64_t>();
    }
    std::int64_t WallNow() { return game->App().GetWallClock().UtcNowTicks(); }

    // Declared before the session, so the session is destroyed first and the folder it runs over
    // last.
    TestSupport::TempFolder data;
    std::unique_ptr<GameSession> game;
    int days = 0;
    std::int64_t fileAtEvent = 0;
    std::vector<Engine::ScopedSubscription> subscriptions; // last: ends before the counters go
};

} // namespace

TEST_F(DailyResetScenario, AcrossUtcMidnightTheDayEventComesOnceWithTheFileAlreadyRewritten) {
    const std::int64_t stored = UtcTicks(2025, 6, 1, 20, 0, 0);
    Start(UtcTicks(2025, 6, 1, 23, 59, 50), stored);
    EXPECT_EQ(StoredTicks(), stored) << "same UTC date at start-up: nothing to reset";

    Play("clock 5\nwait-real 3\n"); // 23:59:55
    EXPECT_EQ(days, 0);
    Play("clock 10\nwait-real 3\n"); // 00:00:05 the next day
    EXPECT_EQ(days, 1);
    EXPECT_EQ(fileAtEvent, UtcTicks(2025, 6, 2, 0, 0, 5)) << "written at once, before the event";
    // The extra hour brings the clock to 01:00:05 on the same date, so there is neither a second
    // event nor another write.
    Play("wait-real 5\nclock 3600\nwait-real 2\n");
    EXPECT_EQ(days, 1);
    EXPECT_EQ(StoredTicks(), UtcTicks(2025, 6, 2, 0, 0, 5));

    Play("quit\n");
    EXPECT_EQ(StoredTicks(), WallNow()) << "the quit on the same date stores the quit time";
}

// Neither the passing of real time nor an hour on the clock touches the file while the date stays
// the same. Only quitting stores the time, 09:00 plus one hour.
TEST_F(DailyResetScenario, WithinOneDayTheFileIsRewrittenOnlyAtQuit) {
    Start(UtcTicks(2025, 6, 1, 9, 0, 0), UtcTicks(2025, 6, 1, 8, 0, 0));
    const std::string before = TimeText();
    Play("wait-real 70\nclock 3600\nwait-real 3\n"); // past the save flush window, still 1 June
    EXPECT_EQ(days, 0);
    EXPECT_EQ(TimeText(), before);

    Play("quit\n");
    EXPECT_EQ(StoredTicks(), UtcTicks(2025, 6, 1, 10, 0, 0));
}
