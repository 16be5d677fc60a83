#include "Core/@System/TimeSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "support/SystemsHarness.hpp"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Brimhold::SystemRegistry;
using Brimhold::TimeSystem;
using TestSupport::SystemsHarness;
using TestSupport::UtcTicks;

namespace {

constexpr std::int64_t Second = TimeSystem::TicksPerSecond;

nlohmann::ordered_json TimeRecord(std::int64_t ticks) { return {{"LastDailyTicks", ticks}}; }

// What start-up does: obtain the system, then check the day.
TimeSystem& Launch() {
    TimeSystem& time = SystemRegistry::Get<TimeSystem>();
    time.CheckDailyReset();
    return time;
}

} // namespace

TEST(TimeSystem, FreshInstallRaisesNothingAndWritesOnlyAtQuit) {
    const std::int64_t start = UtcTicks(2025, 3, 10, 10, 0, 0);
    SystemsHarness app(start);
    TimeSystem& time = SystemRegistry::Get<TimeSystem>();
    int days = 0;
    time.OnDayPassed.Subscribe([&] { ++days; });
    time.CheckDailyReset();
    EXPECT_EQ(time.LastDailyTicks(), start);

    // Past the save system's 60 s flush window: the time record is never a deferred write.
    app.Run(90.0);
    EXPECT_EQ(days, 0);
    EXPECT_FALSE(app.Exists("TimeDTO"));

    app.Quit();
    ASSERT_TRUE(app.Exists("TimeDTO"));
    EXPECT_EQ(app.ReadJson("TimeDTO")["LastDailyTicks"].get<std::int64_t>(), app.WallNow());
    EXPECT_EQ(time.LastDailyTicks(), app.WallNow());
}

TEST(TimeSystem, RunWithinOneDayLeavesTheFileUntilQuitAndQuitStopsTheWatch) {
    const std::int64_t stored = UtcTicks(2025, 3, 10, 6, 0, 0);
    SystemsHarness app(UtcTicks(2025, 3, 10, 9, 30, 0));
    app.WriteSave("TimeDTO", TimeRecord(stored));
    const std::string before = app.ReadText("TimeDTO");
    TimeSystem& time = Launch();
    int days = 0;
    time.OnDayPassed.Subscribe([&] { ++days; });

    app.Run(120.0);
    EXPECT_EQ(days, 0);
    EXPECT_EQ(app.ReadText("TimeDTO"), before);
    EXPECT_EQ(time.LastDailyTicks(), stored);

    app.Quit();
    const std::int64_t quitAt = app.WallNow();
    EXPECT_EQ(app.ReadJson("TimeDTO")["LastDailyTicks"].get<std::int64_t>(), quitAt);

    // The watch ended with the quit: a midnight passing afterwards is not noticed.
    app.SetWallClock(UtcTicks(2025, 3, 10, 23, 59, 59.5));
    app.Run(3.0);
    EXPECT_EQ(days, 0);
}

TEST(TimeSystem, RunAcrossUtcMidnightRaisesOnceAndWritesBeforeTheEvent) {
    const std::int64_t stored = UtcTicks(2025, 3, 10, 23, 0, 0);
    SystemsHarness app(UtcTicks(2025, 3, 10, 23, 59, 57.25));
    app.WriteSave("TimeDTO", TimeRecord(stored));
    TimeSystem& time = Launch();
    EXPECT_EQ(time.NextDailyResetTicks(), UtcTicks(2025, 3, 11));

    std::vector<std::int64_t> fileAtEvent;
    std::vector<double> realAtEvent;
    time.OnDayPassed.Subscribe([&] {
        fileAtEvent.push_back(app.ReadJson("TimeDTO")["LastDailyTicks"].get<std::int64_t>());
        realAtEvent.push_back(app.RealNow());
    });

    app.Run(2.5);
    EXPECT_TRUE(fileAtEvent.empty()) << "no day change before midnight";
    app.Run(10.0);
    ASSERT_EQ(fileAtEvent.size(), 1u);
    // Found by the first check after midnight (within a second) and on disk when announced.
    EXPECT_LE(realAtEvent[0], 4.0);
    EXPECT_EQ(fileAtEvent[0], time.LastDailyTicks());
    EXPECT_EQ(TimeSystem::UtcDate(time.LastDailyTicks()), TimeSystem::UtcDate(UtcTicks(2025, 3, 11)));
    EXPECT_LT(time.LastDailyTicks(), UtcTicks(2025, 3, 11, 0, 0, 1.0));
    EXPECT_EQ(time.NextDailyResetTicks(), UtcTicks(2025, 3, 12));
}

TEST(TimeSystem, LaunchOnALaterDateResetsDuringStartUpOnce) {
    const std::int64_t launch = UtcTicks(2025, 3, 13, 0, 0, 0.5);
    SystemsHarness app(launch);
    app.WriteSave("TimeDTO", TimeRecord(UtcTicks(2025, 3, 10, 23, 59, 59.9)));
    TimeSystem& time = SystemRegistry::Get<TimeSystem>();
    int days = 0;
    time.OnDayPassed.Subscribe([&] { ++days; });

    time.CheckDailyReset();
    EXPECT_EQ(days, 1);
    EXPECT_EQ(time.LastDailyTicks(), launch);
    EXPECT_EQ(app.ReadJson("TimeDTO")["LastDailyTicks"].get<std::int64_t>(), launch);

    time.CheckDailyReset();
    app.Run(5.0);
    EXPECT_EQ(days, 1);
}

TEST(TimeSystem, DayTestComparesUtcDatesNotSpans) {
    SystemsHarness app(UtcTicks(2025, 3, 11, 0, 0, 0));
    TimeSystem& time = SystemRegistry::Get<TimeSystem>();
    EXPECT_TRUE(time.IsDayPassed(UtcTicks(2025, 3, 10, 23, 59, 59))); // one second, but a new date
    EXPECT_FALSE(time.IsDayPassed(UtcTicks(2025, 3, 11, 0, 0, 0)));   // now itself
    EXPECT_FALSE(time.IsDayPassed(UtcTicks(2025, 3, 12, 8, 0, 0)));   // clock set back: later stored time
    EXPECT_TRUE(time.IsDayPassed(0));                                 // the year 1
    EXPECT_TRUE(
        time.IsDayPassed(-5 * TimeSystem::TicksPerDay - 1)); // a nonsense file value still resets once
    app.SetWallClock(UtcTicks(2025, 3, 11, 12, 0, 0));
    EXPECT_EQ(time.NextDailyResetTicks() - time.NowTicks(), 12 * 3600 * Second);
}

// The quit rule: the quit time is stored only when it is later than the stored time and on the
// same UTC date. Each case: stored time, launch time, quit time, what the file holds after quit.
struct QuitCase {
    const char* name;
    std::int64_t stored;
    std::int64_t launch;
    std::int64_t quit;
    bool storesQuitTime;
    bool nextLaunchResets;
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class TimeSystemQuit : public ::testing::TestWithParam<QuitCase> {};

TEST_P(TimeSystemQuit, StoresTheQuitTimeOnlyLaterOnTheSameDate) {
    const QuitCase& c = GetParam();
    SystemsHarness app(c.launch);
    app.WriteSave("TimeDTO", TimeRecord(c.stored));
    TimeSystem& time = Launch();
    int days = 0;
    time.OnDayPassed.Subscribe([&] { ++days; });
    ASSERT_EQ(time.LastDailyTicks(), c.stored) << "the launch must not be a day change";

    app.SetWallClock(c.quit); // before the watch loop's next check
    app.Quit();
    const std::int64_t expected = c.storesQuitTime ? c.quit : c.stored;
    EXPECT_EQ(time.LastDailyTicks(), expected);
    EXPECT_EQ(app.ReadJson("TimeDTO")["LastDailyTicks"].get<std::int64_t>(), expected);
    EXPECT_EQ(days, 0) << "quitting never raises the day event";
    // What the next launch reads back decides its reset.
    EXPECT_EQ(time.IsDayPassed(expected), c.nextLaunchResets);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeSystemQuit,
    ::testing::Values(QuitCase{"LaterSameDay", UtcTicks(2025, 3, 10, 8), UtcTicks(2025, 3, 10, 9),
                               UtcTicks(2025, 3, 10, 17), true, false},
                      // The old date is kept, so the next launch still resets the new day.
                      QuitCase{"FirstSecondOfNewDay", UtcTicks(2025, 3, 10, 23, 59, 59.5),
                               UtcTicks(2025, 3, 10, 23, 59, 59.6), UtcTicks(2025, 3, 11, 0, 0, 0.4), false,
                               true},
                      QuitCase{"ClockSetBackSameDay", UtcTicks(2025, 3, 10, 12),
                               UtcTicks(2025, 3, 10, 12, 0, 1), UtcTicks(2025, 3, 10, 9), false, false},
                      QuitCase{"ClockSetBackToThePreviousDay", UtcTicks(2025, 3, 10, 12),
                               UtcTicks(2025, 3, 10, 12), UtcTicks(2025, 3, 9, 22), false, false},
                      QuitCase{"UnchangedClock", UtcTicks(2025, 3, 10, 12), UtcTicks(2025, 3, 10, 12),
                               UtcTicks(2025, 3, 10, 12), false, false}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });
