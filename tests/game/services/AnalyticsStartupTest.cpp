/*
 * Runs the analytics start-up step once for each state the SDK can be in: available, unavailable,
 * throwing during its check, or absent. Each case makes its SDK current, initialises an
 * AnalyticsSystem and gives it a user id before calling InitializeAsync. The result is then read
 * from the provider count, the log and the lines in the SDK's file.
 */
#include "Core/@System/Analytics/AnalyticsBootstrapper.hpp"
#include "Core/@System/Analytics/AnalyticsSystem.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "game/services/ServicesWorld.hpp"
#include <gtest/gtest.h>

using Engine::AnalyticsSdk;
using Engine::LogLevel;

namespace {

struct StartupCase {
    const char* name;
    std::optional<AnalyticsSdk::CheckMode> mode; // nothing: no SDK on this build
    // True when the remote provider is expected to join the developer log.
    bool remote;
    // Text that has to be logged as an error exactly once; null where none is looked for.
    const char* error;
};

// GoogleTest finds this overload by its name and shows the case name in place of the raw bytes of
// the struct.
void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

class AnalyticsStartup : public ::testing::TestWithParam<StartupCase> {};

} // namespace

TEST_P(AnalyticsStartup, LogsAppOpenInEveryCaseAndConnectsOnlyAnAvailableSdk) {
    const auto& c = GetParam();
    TestSupport::TempFolder dir;
    TestSupport::LogCapture log;
    std::unique_ptr<AnalyticsSdk> sdk;
    if (c.mode) sdk = std::make_unique<AnalyticsSdk>(dir / "a.jsonl", *c.mode);
    // With no SDK in the case this passes null, which is how a build without one is played.
    AnalyticsSdk::SetCurrent(sdk.get());

    Brimhold::AnalyticsSystem analytics;
    analytics.Init();
    // Set while the remote provider is not yet registered, so the id can reach the SDK only
    // through the system's cache.
    analytics.SetUserId("0123456789abcdef0123456789abcdef");
    auto task = Brimhold::AnalyticsBootstrapper::InitializeAsync(analytics);
    ASSERT_TRUE(task.IsSucceeded()); // the step itself never fails
    AnalyticsSdk::SetCurrent(nullptr);

    // The developer log makes one, and a connected SDK the second.
    EXPECT_EQ(analytics.ProviderCount(), c.remote ? 2u : 1u);
    EXPECT_EQ(log.Count(LogLevel::Info, "[Analytics] app_open"), 1);
    if (c.error) {
        EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1) << c.error;
    }
    // Without an SDK there is no file to read.
    if (!sdk) return;
    std::vector<std::string> types;
    for (const auto& line : ServicesTests::ReadJsonLines(dir / "a.jsonl"))
        types.push_back(line["type"].get<std::string>() +
                        (line.contains("name") ? ":" + line["name"].get<std::string>() : ""));
    if (c.remote) {
        // The cached id arrives at registration, before app_open.
        EXPECT_EQ(types, (std::vector<std::string>{"crash_collection", "user_id", "crash_user_id",
                                                   "event:app_open"}));
    } else {
        // After a failed check nothing may reach the SDK's file; app_open was seen in the
        // developer log only.
        EXPECT_TRUE(types.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsStartup,
    ::testing::Values(StartupCase{"Available", AnalyticsSdk::CheckMode::Available, true, nullptr},
                      StartupCase{"Unavailable", AnalyticsSdk::CheckMode::Unavailable, false,
                                  "[AnalyticsSdk] Dependency check failed: UnavailableMissing"},
                      StartupCase{"Throwing", AnalyticsSdk::CheckMode::Throw, false,
                                  "[AnalyticsSdk] Initialize failed: dependency check could not run"},
                      StartupCase{"NoSdk", std::nullopt, false,
                                  "[AnalyticsSdk] Dependency check failed: NotInstalled"}),
    [](const auto& info) { return std::string(info.param.name); });
