/*
 * Turns SDK events into one answer for each rewarded ad request. Initialisation leads to a load, a
 * failed load to a delayed retry, and the end of a show to both an answer and the next load.
 * `_pending` holds the running show: ShowRewardedAd fills it and CompleteShow empties it.
 * `_rewardEarned` carries the reward event over to the hidden event, which decides the outcome.
 */
#include "Core/@System/RewardedAdSystem.hpp"
#include "Core/@System/Analytics/AnalyticsSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "platform/AdSdk.hpp"
#include "platform/Log.hpp"
#include "task/Await.hpp"
#include "task/Scheduler.hpp"
#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

namespace Brimhold {

void RewardedAdSystem::Init() {
    Engine::AdSdk* sdk = Engine::AdSdk::Current();
    // Without an SDK the id stays empty, and LoadAd and ShowRewardedAd then return early on it.
    _unitId = sdk ? sdk->UnitId() : std::string();
    if (_unitId.empty()) {
        Engine::Log::Warning("[Ad] 플랫폼 unit id 미등록 - 보상형 광고 비활성 모드로 동작");
        return;
    }
    // Subscribed before Initialize, so an event raised during that call still reaches the handler
    // that starts the first load.
    SubscribeSdk(*sdk);
    sdk->Initialize();
    Engine::Log::Info("[Ad] " + std::string(Engine::AdSdk::Name) + " SDK 초기화 요청");
}

void RewardedAdSystem::SubscribeSdk(Engine::AdSdk& sdk) {
    sdk.OnSdkInitialized.Subscribe([this](const Engine::AdSdk::Configuration& config) {
        Engine::Log::Info("[Ad] SDK 초기화 완료 (countryCode=" + config.countryCode + ")");
        LoadAd();
    });
    sdk.OnRewardedAdLoaded.Subscribe([this](const std::string&, const Engine::AdSdk::AdInfo& info) {
        _loadRetryAttempt = 0;
        Engine::Log::Info("[Ad] 보상형 광고 로드 성공 (network=" + info.networkName + ")");
    });
    sdk.OnRewardedAdLoadFailed.Subscribe([this](const std::string&, const Engine::AdSdk::ErrorInfo& error) {
        HandleLoadFailed(error.message);
    });
    sdk.OnRewardedAdDisplayFailed.Subscribe(
        [this](const std::string&, const Engine::AdSdk::ErrorInfo& error, const Engine::AdSdk::AdInfo&) {
            Engine::Log::Warning("[Ad] 보상형 광고 표시 실패 (error=" + error.message + ") - 보상 미지급");
            CompleteShow(false);
            LoadAd();
        });
    sdk.OnRewardedAdReceivedReward.Subscribe(
        [this](const std::string&, const Engine::AdSdk::Reward& reward, const Engine::AdSdk::AdInfo&) {
            // Only noted here: the answer waits for the hidden event, so the continuation runs
            // after the ad has closed.
            _rewardEarned = true;
            Engine::Log::Info("[Ad] 보상 지급 조건 충족 (reward=" + reward.label + " " +
                              std::to_string(reward.amount) + ")");
        });
    sdk.OnRewardedAdHidden.Subscribe([this](const std::string&, const Engine::AdSdk::AdInfo&) {
        CompleteShow(_rewardEarned);
        LoadAd();
    });
}

void RewardedAdSystem::LoadAd() {
    if (_unitId.empty()) return;
    if (Engine::AdSdk* sdk = Engine::AdSdk::Current()) sdk->LoadRewardedAd(_unitId);
}

// Holding at the maximum avoids signed overflow, which is undefined.
std::int32_t RewardedAdSystem::NextAttempt(std::int32_t attempt) {
    return attempt < std::numeric_limits<std::int32_t>::max() ? attempt + 1 : attempt;
}

// Attempt 1 gives 2 s, attempt 3 gives 8 s, 6 and above give 64 s; zero or a negative attempt
// gives 1 s.
double RewardedAdSystem::RetryDelaySeconds(std::int32_t attempt) {
    // Clamped before the shift: 1 << attempt is undefined past 30 and an hour of failures gets there.
    const int exponent = std::clamp<std::int32_t>(attempt, 0, RetryExponentCap);
    return std::min(static_cast<double>(1 << exponent), RetryDelayCapSeconds);
}

void RewardedAdSystem::HandleLoadFailed(const std::string& message) {
    // Counted before the delay is computed, so the first failure waits 2 s rather than 1 s.
    _loadRetryAttempt = NextAttempt(_loadRetryAttempt);
    const double delay = RetryDelaySeconds(_loadRetryAttempt);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.0f", delay);
    Engine::Log::Warning("[Ad] 보상형 광고 로드 실패 - " + std::string(seconds) + "s 후 재시도 (attempt=" +
                         std::to_string(_loadRetryAttempt) + ", error=" + message + ")");
    if (Engine::Scheduler::HasCurrent()) RetryLoadAsync(delay).Forget();
}

Engine::Task<void> RewardedAdSystem::RetryLoadAsync(double seconds) {
    try {
        co_await Engine::Delay(seconds, Engine::Clock::Real);
    } catch (const Engine::OperationCanceledException&) {
        co_return; // the app is shutting down
    }
    LoadAd();
}

void RewardedAdSystem::ShowRewardedAd(const std::string& placement, Continuation continuation) {
    // Refers to the parameter itself, so it is of use only until the continuation moves into
    // `_pending`; from then on CompleteShow gives the answer.
    const auto answer = [&continuation](bool earned) {
        if (continuation) continuation(earned);
    };
    if (_unitId.empty()) return answer(false);
    if (_pending) {
        Engine::Log::Warning("[Ad] 이미 보상형 광고 표시 중 - 중복 호출 무시");
        return answer(false);
    }
    Engine::AdSdk* sdk = Engine::AdSdk::Current();
    if (sdk && sdk->IsRewardedAdReady(_unitId)) {
        // Set up before the SDK call because CompleteShow ignores events while nothing is pending:
        // a display failure raised during the call would otherwise leave the request unanswered.
        _rewardEarned = false;
        _pending = PendingShow{placement, std::move(continuation)};
        sdk->ShowRewardedAd(_unitId, placement);
        return;
    }
    Engine::Log::Warning("[Ad] 보상형 광고 미준비 - 즉시 false 반환 후 다음 광고 로드 시도");
    SystemRegistry::Get<AnalyticsSystem>().LogEvent("ad_" + placement + "_notready");
    LoadAd();
    answer(false);
}

Engine::Task<bool> RewardedAdSystem::ShowRewardedAdAsync(const std::string& placement) {
    Engine::CompletionSource<bool> done;
    // The captured copy completes the task returned below; for an immediate false the result is
    // set before Task() is called.
    ShowRewardedAd(placement, [done](bool earned) mutable { done.TrySetResult(earned); });
    return done.Task();
}

void RewardedAdSystem::CompleteShow(bool earned) {
    if (!_pending) return;
    // Moved out and cleared before any callback runs, so a continuation may ask for another ad
    // without being refused as a duplicate. A second end event for the same show finds nothing
    // pending.
    PendingShow show = std::move(*_pending);
    _pending.reset();
    _rewardEarned = false;
    SystemRegistry::Get<AnalyticsSystem>().LogEvent("ad_" + show.placement + "_" +
                                                    (earned ? "success" : "fail"));
    if (earned) OnRewardWatched.Invoke(show.placement);
    if (show.continuation) show.continuation(earned);
}

} // namespace Brimhold
