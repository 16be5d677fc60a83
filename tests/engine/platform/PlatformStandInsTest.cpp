/*
 * Covers several small platform pieces that need no real device: file writing, time conversion,
 * settings parsing, the scripted ad SDK and the headless command driver. The tests are independent
 * of each other. File tests work in a temporary folder and compare whole file contents, while the
 * ad and driver tests feed in script text and record what the callbacks received.
 */
#include "app/Application.hpp"
#include "headless/HeadlessDriver.hpp"
#include "platform/AdSdk.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/JsonLinesFile.hpp"
#include "platform/PlatformSettings.hpp"
#include "platform/TimeZone.hpp"
#include "support/LogCapture.hpp"
#include "support/SaveFolder.hpp"
#include "support/TempFolder.hpp"
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using TestSupport::ReadFile;

TEST(DataFolderWrites, NeitherTheRecordNorTheAtomicReplaceFollowAPlantedLink) {
    TestSupport::TempFolder folder;
    const auto target = folder.Path() / "elsewhere";
    std::ofstream(target) << "precious";

    std::filesystem::create_symlink(target, folder.Path() / "a.jsonl");
    // The record is refused on construction, before there is an object to append with.
    EXPECT_THROW(Engine::JsonLinesFile(folder.Path() / "a.jsonl"), std::runtime_error);

    const auto file = folder.Path() / "schedule.json";
    // The link sits where the atomic write puts its temporary file. Write must still succeed,
    // leave the link's target alone and leave nothing at the temporary name.
    std::filesystem::create_symlink(target, Engine::AtomicFile::TempPathOf(file));
    Engine::AtomicFile::Write(file, "new");
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(ReadFile(target), "precious");
    EXPECT_FALSE(std::filesystem::exists(Engine::AtomicFile::TempPathOf(file)));
}

TEST(JsonLines, AppendsAcrossOpeningsAndRefusesASplitLine) {
    TestSupport::TempFolder folder;
    const auto file = folder.Path() / "a.jsonl";
    {
        Engine::JsonLinesFile lines(file);
        lines.Append(R"({"n":1})");
        // A line break inside a record would split it over two lines. The exact comparison below
        // also shows that the rejected text left no partial line behind.
        EXPECT_THROW(lines.Append("{\n}"), std::invalid_argument);
    }
    // A second object on the same path adds to the end instead of truncating.
    Engine::JsonLinesFile(file).Append(R"({"n":2})");
    EXPECT_EQ(ReadFile(file), "{\"n\":1}\n{\"n\":2}\n");
}

TEST(TimeZoneConversion, LocalTicksFollowTheOffset) {
    const std::int64_t utc = 639'000'000'000'000'000; // some instant in 2025
    // There are 10,000,000 ticks in a second, so nine hours is 32,400 seconds or 324,000,000,000
    // ticks.
    EXPECT_EQ(Engine::TimeZone::FixedOffset(9 * 3600).ToLocalTicks(utc), utc + 9LL * 3600 * 10'000'000);
    EXPECT_EQ(Engine::TimeZone::FixedOffset(-5 * 3600).ToLocalTicks(utc), utc - 5LL * 3600 * 10'000'000);
    // The extremes stay where they are instead of overflowing.
    EXPECT_EQ(Engine::TimeZone::FixedOffset(3600).ToLocalTicks(INT64_MAX), INT64_MAX);
    // 27 hours past the epoch is one day and three hours, hence 03:00 on January 2nd.
    EXPECT_EQ(Engine::TimeZone::FormatTicks(Engine::WallClock::UnixEpochTicks + 3'600LL * 10'000'000 * 27),
              "1970-01-02T03:00:00");
}

TEST(PlatformSettingsFile, BadValuesKeepTheDefaultsWithAWarning) {
    TestSupport::LogCapture log;
    // Each field is judged alone: the id with a space, the number given for adLoad and the huge
    // countdown fall back to defaults, while "throw" and "close" from the same text are kept.
    const auto s = Engine::PlatformSettings::FromText(
        R"({"adUnitId": "bad id", "analyticsCheck": "throw", "adLoad": 3, "adShow": "close",
            "adCountdownSeconds": 1e9})",
        "platform.json");
    EXPECT_EQ(s.adUnitId, Engine::PlatformSettings{}.adUnitId);
    EXPECT_EQ(s.analyticsCheck, "throw");
    EXPECT_EQ(s.adLoad, "success");
    EXPECT_EQ(s.adShow, "close");
    EXPECT_EQ(s.adCountdownSeconds, 5.0);
    EXPECT_EQ(Engine::PlatformSettings::FromText(R"({"adUnitId": ""})", "x").adUnitId, "");
    // Valid JSON that is not an object yields the defaults rather than an exception.
    EXPECT_EQ(Engine::PlatformSettings::FromText("[1]", "x").adShow, "reward");
}

TEST(AdSdkScript, OneOffOutcomesComeFirstThenTheDefault) {
    Engine::AdSdk sdk("unit", false);
    std::vector<std::string> journal;
    sdk.OnRewardedAdLoaded.Subscribe([&](const std::string&, const auto&) { journal.push_back("loaded"); });
    sdk.OnRewardedAdLoadFailed.Subscribe(
        [&](const std::string&, const auto&) { journal.push_back("failed"); });
    // Without a count the outcome becomes the lasting default; with a count it applies to that
    // many requests and is used up first. Three loads therefore give success, success, then fail,
    // although the fail command came first.
    sdk.RunScriptCommand("load fail");
    sdk.RunScriptCommand("load success 2");
    for (int i = 0; i < 3; ++i) sdk.LoadRewardedAd("unit");
    EXPECT_TRUE(journal.empty()); // callbacks wait for a later frame
    sdk.DeliverPending();
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "loaded", "failed"}));
    // A count of zero and a command with no outcome are both rejected.
    EXPECT_THROW(sdk.RunScriptCommand("show reward 0"), std::runtime_error);
    EXPECT_THROW(sdk.RunScriptCommand("load"), std::runtime_error);
}

TEST(HeadlessCommands, AddedCommandsRunAndBuiltInNamesStayTaken) {
    TestSupport::TempFolder folder;
    Engine::ApplicationConfig config;
    config.headless = true;
    config.dataDir = folder.Path();
    config.assetsRoot = folder.Path();
    Engine::Application app(config);
    std::ostringstream out;
    Engine::HeadlessDriver driver(app, out);
    std::vector<std::string> seen;
    // The handler gets the rest of the line after the command's name, so "ad show close 2" arrives
    // as "show close 2".
    driver.AddCommand("ad", [&](const std::string& args) { seen.push_back(args); });
    EXPECT_THROW(driver.AddCommand("wait", [](const std::string&) {}), std::invalid_argument);
    std::istringstream script("ad show close 2\nfoo\n");
    const auto result = driver.RunScript(script);
    EXPECT_EQ(seen, std::vector<std::string>{"show close 2"});
    EXPECT_FALSE(result.ok);
    // Lines count from 1. The unknown "foo" on the second line fails the script, but the "ad"
    // command before it has already run.
    EXPECT_EQ(result.line, 2);
}
