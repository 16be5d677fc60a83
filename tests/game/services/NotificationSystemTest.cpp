/*
 * Checks which reminders are scheduled when the player leaves the game, at what local time, and
 * how the schedule is kept on disk. Most tests build a NotificationWorld, move its frozen clock,
 * change the state of the game systems, then pause or quit the application and compare the
 * service's list with notifications.json. Reminder 9001 follows the idle reward, 9002 the time of
 * leaving and 9003 the forge timer. The last test drives a NotificationService directly, without
 * the game.
 */
#include "Core/@System/NotificationSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/MenuSystem.hpp"
#include "Core/@System/OfflineSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/Table/Data/ForgeLevelData.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "game/services/ServicesWorld.hpp"
#include <gtest/gtest.h>

using Brimhold::NotificationSystem;
using Engine::NotificationService;
using namespace ServicesTests;

namespace {

constexpr int NineHours = 9 * 3600;
// 09:00 UTC, which is 18:00 local time in the default nine-hour zone.
const std::int64_t Start = UtcTicks(2026, 3, 1, 9);

// The schedule as the file holds it: "id@local time".
std::vector<std::string> FileSchedule(const ServicesWorld& world) {
    std::vector<std::string> out;
    // Parsing throws if the file is absent or not JSON, so each call also proves that a readable
    // schedule was written.
    const auto json = Json::parse(std::ifstream(world.DataDir() / "notifications.json"));
    for (const auto& n : json["scheduled"]) {
        EXPECT_EQ(n["channel"], "reminder");
        out.push_back(std::to_string(n["id"].get<int>()) + "@" + n["deliverAt"].get<std::string>());
    }
    return out;
}

// Expects ticks already moved to local time; callers add the zone offset themselves.
std::string At(std::int64_t localTicks) { return Engine::TimeZone::FormatTicks(localTicks); }

// Starts the forge's upgrade timer; returns when it ends (UTC).
std::int64_t StartForgeTimer() {
    auto& forge = ServicesWorld::Get<Brimhold::ForgeSystem>();
    while (forge.CanAccumulate()) forge.Upgrade();
    // Read after the loop, once the forge takes no more upgrades, because the timer's end depends
    // on the clock at that point.
    return forge.UpgradeEndTime();
}

struct NotificationWorld {
    explicit NotificationWorld(int zone = NineHours) : world(dir.Path(), Start, {}, zone) { world.Start(); }
    NotificationService& service() { return world.Services().Notifications(); }
    // The folder and the log are declared before the world: its constructor needs the folder's
    // path, and members are destroyed in reverse, so both outlive it.
    TestSupport::TempFolder dir;
    TestSupport::LogCapture log;
    ServicesWorld world;
};

} // namespace

TEST(Reminders, LeavingTenMinutesAfterAClaimSchedulesAllThreeAtLocalTimes) {
    NotificationWorld w;
    w.world.ShiftClock(600);
    const std::int64_t forgeEnd = StartForgeTimer();
    ASSERT_GT(forgeEnd, w.world.Now());
    const std::int64_t now = w.world.Now();
    // Delivery times are held as local ticks, so the offset is added to every expected UTC time
    // below.
    const std::int64_t offset = static_cast<std::int64_t>(NineHours) * Second;
    w.world.App().Pause();

    const auto& scheduled = w.service().Scheduled();
    ASSERT_EQ(scheduled.size(), 3u);
    EXPECT_EQ(scheduled[0].id, 9001);
    // Counted from Start, not from leaving ten minutes later: 09:00 + 4 h is 13:00 UTC, or 22:00
    // local, as the file check shows.
    EXPECT_EQ(scheduled[0].deliveryTime, Start + 4 * Hour + offset);
    EXPECT_EQ(scheduled[0].title, "보관함이 가득 찼어요");
    EXPECT_EQ(scheduled[1].id, 9002);
    // Counted from the moment of leaving: 09:10 + 20 h + 9 h gives 14:10 local on the next day.
    EXPECT_EQ(scheduled[1].deliveryTime, now + 20 * Hour + offset);
    EXPECT_EQ(scheduled[1].body, "용광로가 주인을 기다리고 있습니다. 다시 불을 지펴 볼까요?");
    EXPECT_EQ(scheduled[2].id, 9003);
    EXPECT_EQ(scheduled[2].deliveryTime, forgeEnd + offset);
    EXPECT_EQ(scheduled[2].title, "대장간 강화 완료");
    EXPECT_EQ(FileSchedule(w.world),
              (std::vector<std::string>{"9001@2026-03-01T22:00:00", "9002@" + At(now + 20 * Hour + offset),
                                        "9003@" + At(forgeEnd + offset)}));
    ASSERT_EQ(w.service().Channels().size(), 1u);
    EXPECT_EQ(w.service().Channels()[0].name, "복귀 알림");

    // Returning cancels everything; nothing is left for the foreground.
    w.world.App().Resume();
    EXPECT_TRUE(w.service().Scheduled().empty());
    EXPECT_TRUE(FileSchedule(w.world).empty());

    // A quit schedules as a pause does.
    w.world.App().RequestQuit();
    EXPECT_EQ(w.service().Scheduled().size(), 3u);
}

TEST(Reminders, AFullRewardAFinishedForgeAndALockedRewardGetNoReminder) {
    NotificationWorld w(0);
    // Five hours is past the four the reward needs to fill, and no forge upgrade was started, so
    // only 9002 is left to schedule.
    w.world.ShiftClock(5 * 3600);
    w.world.App().Pause();
    EXPECT_EQ(FileSchedule(w.world), std::vector<std::string>{"9002@" + At(w.world.Now() + 20 * Hour)});
    w.world.App().Resume();

    // Claimed, then the clock set back: the reward is locked and will never be full.
    auto& offline = ServicesWorld::Get<Brimhold::OfflineSystem>();
    ASSERT_GT(offline.Claim(), 0);
    w.world.ShiftClock(-3600);
    EXPECT_EQ(offline.Claim(), 0);
    ASSERT_TRUE(offline.IsTampered());
    w.world.App().Pause();
    ASSERT_EQ(w.service().Scheduled().size(), 1u);
    EXPECT_EQ(w.service().Scheduled()[0].id, 9002);
}

TEST(Reminders, WithTheSettingOffOrAfterADataResetLeavingOnlyCancels) {
    NotificationWorld w;
    w.world.App().Pause();
    // Two rather than three, because no forge timer runs in this test.
    EXPECT_EQ(w.service().Scheduled().size(), 2u);
    w.world.App().Resume();
    ServicesWorld::Get<Brimhold::MenuSystem>().SetNotification(false);
    w.world.App().Pause();
    EXPECT_TRUE(w.service().Scheduled().empty());
    w.world.App().Resume();

    ServicesWorld::Get<Brimhold::MenuSystem>().SetNotification(true);
    w.world.App().Pause();
    // Makes sure there is a schedule standing, so that the empty list after the quit means it was
    // really cancelled.
    ASSERT_EQ(w.service().Scheduled().size(), 2u);
    // The menu's data reset: the app quits a frame later, with nothing left to remind of.
    ServicesWorld::Get<Brimhold::SaveLoadSystem>().DeleteAll();
    w.world.App().RequestQuit();
    EXPECT_TRUE(w.service().Scheduled().empty());
    EXPECT_TRUE(FileSchedule(w.world).empty());
}

TEST(Reminders, AnUpgradeEndingAtThreeUtcIsScheduledAtNoonNineHoursAhead) {
    NotificationWorld w;
    auto& forge = ServicesWorld::Get<Brimhold::ForgeSystem>();
    // Taken before the timer starts, so the clock can be set back from 03:00 UTC by exactly this
    // length.
    const std::int64_t duration =
        static_cast<std::int64_t>(forge.CurrentLevelData()->UpgradeDuration()) * Minute;
    w.world.SetClock(UtcTicks(2026, 3, 2, 3) - duration);
    ASSERT_EQ(StartForgeTimer(), UtcTicks(2026, 3, 2, 3));
    w.world.App().Pause();
    const auto file = FileSchedule(w.world);
    ASSERT_FALSE(file.empty());
    // The forge reminder comes last in the file; 03:00 UTC + 9 h is noon.
    EXPECT_EQ(file.back(), "9003@2026-03-02T12:00:00");
}

TEST(NotificationStore, TheScheduleSurvivesARestartAndABadFileIsMovedAside) {
    TestSupport::TempFolder dir;
    TestSupport::LogCapture log;
    const auto file = dir / "notifications.json";
    {
        NotificationService service(file, Engine::TimeZone::FixedOffset(0));
        service.Initialize({{"reminder", "n", "d"}});
        auto n = service.CreateNotification();
        n.id = 9002;
        n.channelId = "reminder";
        n.title = "t";
        n.deliveryTime = UtcTicks(2026, 1, 1, 8);
        service.Schedule(n);
        n.deliveryTime = UtcTicks(2026, 1, 1, 9);
        service.Schedule(n); // the same id replaces
        n.channelId = "news";
        // A channel that was never passed to Initialize is rejected, and the reopened service
        // below still finds a single entry.
        EXPECT_THROW(service.Schedule(n), std::invalid_argument);
    }
    {
        // The first service is gone by now, so what this one holds can only come from the file.
        NotificationService again(file);
        ASSERT_EQ(again.Scheduled().size(), 1u);
        EXPECT_EQ(again.Scheduled()[0].deliveryTime, UtcTicks(2026, 1, 1, 9));
    }
    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before the next service reads it.
    std::ofstream(file, std::ios::trunc) << "{ not json";
    NotificationService damaged(file);
    EXPECT_TRUE(damaged.Scheduled().empty());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "[Notifications] unreadable schedule moved aside"));
    EXPECT_FALSE(std::filesystem::exists(file));
}
