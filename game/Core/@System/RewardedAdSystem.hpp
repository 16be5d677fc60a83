#pragma once

#include "Core/@System/SystemBase.hpp"
#include "core/Event.hpp"
#include "task/CompletionSource.hpp"
#include "task/Task.hpp"
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Engine {
class AdSdk;
}

namespace Brimhold {

// Shows rewarded video ads and says whether the player earned the reward. One ad is kept loaded
// ahead; failed loads retry after 2, 4, 8 ... 64 s of real time, forever; one show at a time.
// Every request's outcome becomes an analytics event, and a rewarded show raises OnRewardWatched.
//
// A screen that asks for an ad may be gone by the time the ad ends. Such a screen passes a
// continuation to ShowRewardedAd that captures systems, not itself (a weak Ref for its own
// widgets): the system runs it however long the ad took.
class RewardedAdSystem : public SystemBase {
public:
    static constexpr double RetryDelayCapSeconds = 64.0;
    // 2^6 = 64: no later failure waits longer, so the exponent never needs to grow past this.
    static constexpr int RetryExponentCap = 6;

    using Continuation = std::function<void(bool earned)>;

    void Init() override;

    // True when the player watched to the reward. Answers false at once when inactive, when a show
    // is running, or when no ad is ready (then it logs "ad_<placement>_notready" and loads one).
    Engine::Task<bool> ShowRewardedAdAsync(const std::string& placement);
    // The same request; `continuation` runs once with the outcome, after the analytics event and
    // OnRewardWatched, also when the outcome is false at once.
    void ShowRewardedAd(const std::string& placement, Continuation continuation);

    // The wait before the load retry that follows `attempt` failures in a row.
    static double RetryDelaySeconds(std::int32_t attempt);
    // attempt + 1, stopping at the largest 32-bit value.
    static std::int32_t NextAttempt(std::int32_t attempt);

    bool IsActive() const { return !_unitId.empty(); }
    bool IsShowing() const { return _pending.has_value(); }
    std::int32_t LoadRetryAttempt() const { return _loadRetryAttempt; }

    // The placement of each rewarded show.
    Engine::Event<const std::string&> OnRewardWatched;

private:
    struct PendingShow {
        std::string placement;
        Continuation continuation;
    };

    void SubscribeSdk(Engine::AdSdk& sdk);
    void LoadAd();
    void HandleLoadFailed(const std::string& message);
    void CompleteShow(bool earned);
    Engine::Task<void> RetryLoadAsync(double seconds);

    std::string _unitId;
    bool _rewardEarned = false;
    std::int32_t _loadRetryAttempt = 0;
    std::optional<PendingShow> _pending;
};

} // namespace Brimhold
