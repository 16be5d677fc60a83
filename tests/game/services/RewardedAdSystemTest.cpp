/*
 * Tests rewarded ads from loading and retrying to showing and answering. AdWorld scripts the SDK's
 * outcomes and records when loads succeed or fail; a test then asks RewardedAdSystem for an ad and
 * runs real time until the continuation or task holds the answer. Checks on the log and the
 * analytics events confirm what was reported on the way. An ad has to be loaded before it can be
 * shown, so most show tests first run half a second.
 */
#include "Core/@System/RewardedAdSystem.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/OfflineSystem.hpp"
#include "app/Time.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "game/services/ServicesWorld.hpp"
#include "headless/HeadlessDriver.hpp"
#include "scene/SceneManager.hpp"
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

using Brimhold::RewardedAdSystem;
using Engine::AdSdk;
using Engine::LogLevel;
using namespace ServicesTests;

namespace {

// The SDK answers a load one frame after it is asked, so measured gaps between failures are the
// delay plus this.
constexpr double Frame = 1.0 / 60.0;

std::string LoadFailWarning(int delay, int attempt) {
    return "[Ad] 보상형 광고 로드 실패 - " + std::to_string(delay) +
           "s 후 재시도 (attempt=" + std::to_string(attempt) + ", error=no fill)";
}

// A started ad system over the scripted SDK, with the real time of every load outcome noted.
struct AdWorld {
    explicit AdWorld(Engine::PlatformSettings settings = {}, bool interactive = false, int failFirstLoads = 0)
        : world(dir.Path(), UtcTicks(2026, 3, 1, 9), settings, 0, interactive) {
        // Has to be set before ads() below starts the system, or the first load would miss the
        // scripted failures. Zero leaves the outcome to the platform settings.
        if (failFirstLoads > 0) sdk().SetLoadOutcome(AdSdk::LoadOutcome::Fail, failFirstLoads);
        // Subscribed before the system starts so that its first load is recorded too. The handlers
        // capture this, so the object must stay where it was built.
        sdk().OnRewardedAdLoadFailed.Subscribe([this](const std::string&, const AdSdk::ErrorInfo&) {
            failures.push_back(Engine::Time::RealtimeSinceStartup());
        });
        sdk().OnRewardedAdLoaded.Subscribe([this](const std::string&, const AdSdk::AdInfo&) {
            ++loads;
            lastLoad = Engine::Time::RealtimeSinceStartup();
        });
        ads(); // started as the start-up list would
    }
    AdSdk& sdk() { return world.Services().Ads(); }
    RewardedAdSystem& ads() { return ServicesWorld::Get<RewardedAdSystem>(); }
    int Events(const std::string& name) const { return log.Count(LogLevel::Info, "[Analytics] " + name); }

    TestSupport::TempFolder dir;
    TestSupport::LogCapture log;
    ServicesWorld world;
    std::vector<double> failures;
    int loads = 0;
    double lastLoad = 0.0;
};

// The outcome a continuation was handed, or nothing while it has not run.
struct Answer {
    // Three states matter: empty means not answered yet, which is different from an answer of
    // false.
    std::optional<bool> earned;
    RewardedAdSystem::Continuation Take() {
        // The continuation writes into this object, so an Answer must live until the ad has ended;
        // the tests run time forward before it leaves scope.
        return [this](bool e) { earned = e; };
    }
};

} // namespace

TEST(RewardedAdRetry, DelayIsCappedWithTheExponentClampedAndTheCounterSaturating) {
    struct Case {
        std::int32_t attempt;
        double delay;
    };
    const Case cases[] = {
        {1, 2},  {2, 4},   {3, 8},   {5, 32},  {6, 64},
        {7, 64}, {20, 64}, {31, 64}, {32, 64}, {std::numeric_limits<std::int32_t>::max(), 64},
        {0, 1},  {-4, 1}};
    // The expected delay is two to the power of the attempt, held between 1 and 64: attempt 3
    // gives 8, 6 gives 64, 7 and above stay at 64, and zero or less gives 1. Powers of two are
    // exact in a double, so plain equality works.
    for (const auto& c : cases)
        EXPECT_EQ(RewardedAdSystem::RetryDelaySeconds(c.attempt), c.delay) << c.attempt;
    EXPECT_EQ(RewardedAdSystem::NextAttempt(0), 1);
    // At the largest 32-bit value the counter stays put, since adding one would overflow.
    EXPECT_EQ(RewardedAdSystem::NextAttempt(std::numeric_limits<std::int32_t>::max()),
              std::numeric_limits<std::int32_t>::max());
}

TEST(RewardedAdRetry, FailuresWaitTwoFourEightAndASuccessStartsOver) {
    AdWorld w({}, false, 3);
    // Long enough for all the waits, 2 + 4 + 8 = 14 s plus a few frames, and the successful fourth
    // load.
    w.world.RunReal(20);
    ASSERT_EQ(w.failures.size(), 3u);
    // Each retry is asked for after its delay; the SDK answers one frame later.
    EXPECT_NEAR(w.failures[1] - w.failures[0], 2 + Frame, 1e-6);
    EXPECT_NEAR(w.failures[2] - w.failures[1], 4 + Frame, 1e-6);
    EXPECT_EQ(w.loads, 1);
    EXPECT_NEAR(w.lastLoad - w.failures[2], 8 + Frame, 1e-4);
    // The shift gives the same delays as the schedule, 2, 4 and 8 s, and each warning must appear
    // exactly once.
    for (int attempt = 1; attempt <= 3; ++attempt)
        EXPECT_EQ(w.log.Count(LogLevel::Warning, LoadFailWarning(1 << attempt, attempt)), 1) << attempt;
    EXPECT_TRUE(w.log.Has(LogLevel::Info, "[Ad] 보상형 광고 로드 성공 (network=HouseAds)"));
    EXPECT_EQ(w.ads().LoadRetryAttempt(), 0);

    // The next ad after a show fails once: the count started over.
    w.sdk().SetLoadOutcome(AdSdk::LoadOutcome::Fail, 1);
    Answer answer;
    w.ads().ShowRewardedAd("stage_speed", answer.Take());
    w.world.RunReal(1);
    ASSERT_EQ(answer.earned, true);
    // One such warning came from the very first failure and the second from this one. Had the
    // count not started over, the new line would name a later attempt and a longer delay. One
    // second is too short for the 2 s retry to add another.
    EXPECT_EQ(w.log.Count(LogLevel::Warning, LoadFailWarning(2, 1)), 2);
}

TEST(RewardedAdRetry, AnHourOfFailuresWaitsSixtyFourSecondsAndKeepsTrying) {
    Engine::PlatformSettings settings;
    settings.adLoad = "fail";
    AdWorld w(settings);
    w.world.RunReal(3600);
    // Guards the indexes below. The first five waits add up to 62 s and later ones take 64 s each,
    // so an hour gives about sixty failures.
    ASSERT_GE(w.failures.size(), 20u);
    EXPECT_NEAR(w.failures[6] - w.failures[5], 64 + Frame, 1e-4);   // the 7th failure's wait
    EXPECT_NEAR(w.failures[19] - w.failures[18], 64 + Frame, 1e-4); // the 20th's
    EXPECT_EQ(w.log.Count(LogLevel::Warning, LoadFailWarning(64, 7)), 1);
    EXPECT_EQ(w.log.Count(LogLevel::Warning, LoadFailWarning(64, 20)), 1);
    // Still retrying at the end of the hour.
    EXPECT_GT(w.failures.back(), 3600 - 64 - 1);
    // No load ever succeeded, so the counter was never reset and equals the number of failures.
    EXPECT_EQ(w.ads().LoadRetryAttempt(), static_cast<std::int32_t>(w.failures.size()));
}

TEST(RewardedAdShow, OutcomesAnswerRaiseAndLog) {
    struct Case {
        const char* what;
        AdSdk::ShowOutcome outcome;
        bool earned;
        const char* event;
    };
    const Case cases[] = {
        {"watched to the reward", AdSdk::ShowOutcome::Reward, true, "ad_stage_speed_success"},
        {"closed before the reward", AdSdk::ShowOutcome::Close, false, "ad_stage_speed_fail"},
        {"could not play", AdSdk::ShowOutcome::DisplayFail, false, "ad_stage_speed_fail"},
    };
    // One world serves all the cases, so each round also shows that a new ad was loaded after the
    // previous show, however that ended.
    AdWorld w;
    std::vector<std::string> watched;
    w.ads().OnRewardWatched.Subscribe([&](const std::string& placement) { watched.push_back(placement); });
    w.world.RunReal(0.5);
    int expectedWatched = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(w.sdk().IsRewardedAdReady(w.sdk().UnitId())) << c.what;
        w.sdk().SetShowOutcome(c.outcome, 1);
        // Two cases share the fail event, so the count is compared with its value before the show.
        const int before = w.Events(c.event);
        Answer answer;
        w.ads().ShowRewardedAd("stage_speed", answer.Take());
        // Tests that the optional is empty; an early answer of false would fail here as well.
        EXPECT_FALSE(answer.earned) << c.what << ": answered before the ad ended";
        w.world.RunReal(0.5);
        EXPECT_EQ(answer.earned, c.earned) << c.what;
        EXPECT_EQ(w.Events(c.event), before + 1) << c.what;
        // Only the case that earns the reward may raise OnRewardWatched, so the total stays at one
        // after the first round.
        expectedWatched += c.earned ? 1 : 0;
        EXPECT_EQ(watched.size(), static_cast<std::size_t>(expectedWatched)) << c.what;
    }
    EXPECT_EQ(watched, std::vector<std::string>{"stage_speed"});
    EXPECT_TRUE(
        w.log.Has(LogLevel::Warning, "[Ad] 보상형 광고 표시 실패 (error=playback failed) - 보상 미지급"));
    EXPECT_TRUE(w.log.Has(LogLevel::Info, "[Ad] 보상 지급 조건 충족 (reward=coin 1)"));
}

TEST(RewardedAdShow, ADisplayFailureAfterTheRewardStillAnswersFalse) {
    AdWorld w;
    w.world.RunReal(0.5);
    w.sdk().SetShowOutcome(AdSdk::ShowOutcome::DisplayFail, 1);
    Answer answer;
    w.ads().ShowRewardedAd("offline_reward", answer.Take());
    // Raises the reward event by hand between the request and the scripted failure, which arrives
    // only once time runs. The failure must win although the reward came first.
    w.sdk().OnRewardedAdReceivedReward.Invoke(w.sdk().UnitId(), AdSdk::Reward{"coin", 1},
                                              AdSdk::AdInfo{"HouseAds"});
    w.world.RunReal(0.5);
    EXPECT_EQ(answer.earned, false);
    EXPECT_EQ(w.Events("ad_offline_reward_fail"), 1);
    EXPECT_EQ(w.Events("ad_offline_reward_success"), 0);
}

TEST(RewardedAdShow, ASecondRequestDuringAShowIsRefusedWithoutDisturbingIt) {
    AdWorld w;
    w.world.RunReal(0.5);
    Answer first;
    Answer second;
    w.ads().ShowRewardedAd("stage_speed", first.Take());
    w.ads().ShowRewardedAd("offline_reward", second.Take());
    // Refused inside the call itself: no frame has run since the request.
    EXPECT_EQ(second.earned, false);
    EXPECT_TRUE(w.log.Has(LogLevel::Warning, "[Ad] 이미 보상형 광고 표시 중 - 중복 호출 무시"));
    EXPECT_EQ(w.log.Count(LogLevel::Info, "[Analytics] ad_offline_reward"), 0);
    w.world.RunReal(0.5);
    EXPECT_EQ(first.earned, true);
    EXPECT_EQ(w.Events("ad_stage_speed_success"), 1);
}

TEST(RewardedAdShow, NotReadyAnswersFalseLogsAndLoads) {
    Engine::PlatformSettings settings;
    settings.adLoad = "fail";
    AdWorld w(settings);
    w.world.RunReal(0.5); // the first load failed; its retry waits 2 s
    // Later loads would now succeed, but nothing is loaded yet, so the request below still finds
    // no ad ready.
    w.sdk().SetLoadOutcome(AdSdk::LoadOutcome::Success);
    Answer answer;
    w.ads().ShowRewardedAd("offline_reward", answer.Take());
    // The answer comes at once; the load started by the request serves a later one and does not
    // change it.
    EXPECT_EQ(answer.earned, false);
    EXPECT_EQ(w.Events("ad_offline_reward_notready"), 1);
    EXPECT_TRUE(
        w.log.Has(LogLevel::Warning, "[Ad] 보상형 광고 미준비 - 즉시 false 반환 후 다음 광고 로드 시도"));
    w.world.RunFrames(2); // the load it asked for, not the retry
    EXPECT_EQ(w.loads, 1);
}

TEST(RewardedAdShow, AnEmptyUnitIdLeavesAdsInactive) {
    Engine::PlatformSettings settings;
    settings.adUnitId = "";
    AdWorld w(settings);
    EXPECT_FALSE(w.ads().IsActive());
    EXPECT_TRUE(w.log.Has(LogLevel::Warning, "[Ad] 플랫폼 unit id 미등록 - 보상형 광고 비활성 모드로 동작"));
    auto task = w.ads().ShowRewardedAdAsync("stage_speed");
    // An inactive system has nothing to wait for, so the task is finished on return and its result
    // can be read without running a frame.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.GetResult());
    w.world.RunReal(1);
    // Neither outcome was recorded in a full second, so no load was attempted, not even a retry.
    EXPECT_EQ(w.loads + static_cast<int>(w.failures.size()), 0);
    EXPECT_EQ(w.log.Count(LogLevel::Info, "[Analytics] ad_"), 0);
}

TEST(RewardedAdShow, TheContinuationRunsAfterTheAskingScreenIsGone) {
    AdWorld w;
    w.world.RunReal(0.5);
    auto& wallet = ServicesWorld::Get<Brimhold::CurrencySystem>();
    auto& offline = ServicesWorld::Get<Brimhold::OfflineSystem>();
    w.world.ShiftClock(1800);
    const auto gold = Brimhold::Enums::ECurrencyType::Gold;
    const std::int32_t before = wallet.Get(gold);
    int missionsHeard = 0;
    w.ads().OnRewardWatched.Subscribe([&](const std::string&) { ++missionsHeard; });

    {
        // A screen that asks for the doubled idle reward and is closed while the ad plays.
        auto& node = Engine::SceneManager::Current().SceneRoot().AddChild("IdleRewardPopup");
        Engine::Ref<Engine::Node> screen(&node);
        const std::int32_t reward = 100;
        // The reward is copied because the block ends before the ad does. The two systems live in
        // the registry and can be captured by reference, while the node is reached through a Ref
        // that gives null once it is destroyed.
        w.ads().ShowRewardedAd("offline_reward", [screen, reward, &wallet, &offline](bool earned) {
            wallet.Add(Brimhold::Enums::ECurrencyType::Gold, earned ? reward * 2 : reward);
            offline.Claim();
            if (auto* n = screen.Get()) n->SetActive(false); // only if it is still there
        });
        node.Destroy();
    }
    w.world.RunReal(0.5);
    // The ad was earned, so 100 * 2 = 200 is added; the check would fail if Claim paid gold on
    // top.
    EXPECT_EQ(wallet.Get(gold), before + 200);
    EXPECT_FALSE(offline.IsClaimable());
    EXPECT_EQ(missionsHeard, 1);
}

TEST(HouseAd, TheWindowAdCountsDownInRealTimeAndClosingEarlyEarnsNothing) {
    Engine::PlatformSettings settings;
    settings.adCountdownSeconds = 3;
    // Interactive ads put a HouseAd window into the scene that waits for taps, instead of playing
    // a scripted outcome.
    AdWorld w(settings, true);
    std::ostringstream out;
    Engine::HeadlessDriver driver(w.world.App(), out);
    w.world.RunReal(0.5);

    auto first = w.ads().ShowRewardedAdAsync("stage_speed");
    driver.RunLine("wait-real 1");
    ASSERT_NE(w.world.App().GetScenes().FindByPath("HouseAd/IMG_Back/BTN_Skip"), nullptr);
    driver.RunLine("tap HouseAd/IMG_Back/BTN_Skip");
    // Gives the tap time to close the window and the answer time to reach the task.
    w.world.RunFrames(2);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_FALSE(first.GetResult());
    EXPECT_EQ(w.world.App().GetScenes().FindByPath("HouseAd"), nullptr);

    w.world.RunReal(0.5);
    auto second = w.ads().ShowRewardedAdAsync("stage_speed");
    // The game speed must not shorten the ad.
    Engine::Time::SetTimeScale(2.0f);
    // At double speed a scaled countdown would have covered 5 s and passed its 3 s. In real time
    // half a second remains, so the close button must still be hidden.
    driver.RunLine("wait-real 2.5");
    EXPECT_FALSE(w.world.App().GetScenes().FindByPath("HouseAd/IMG_Back/BTN_Close")->ActiveInHierarchy());
    // Brings the total to 3.5 s, past the countdown; the task still waits until the player closes
    // the window.
    driver.RunLine("wait-real 1");
    EXPECT_FALSE(second.IsCompleted()); // rewarded, waiting for the close
    driver.RunLine("tap HouseAd/IMG_Back/BTN_Close");
    w.world.RunFrames(2);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_TRUE(second.GetResult());
    EXPECT_EQ(w.Events("ad_stage_speed_success"), 1);
    EXPECT_EQ(w.Events("ad_stage_speed_fail"), 1);
}
