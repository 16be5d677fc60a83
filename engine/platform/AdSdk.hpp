#pragma once

#include "core/Event.hpp"
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// Local stand-in for the phone's rewarded-video mediation SDK. Every callback arrives on a later
/// frame, as the real one's do. Interactive (the window), a show puts a full-screen house ad over
/// the game: a real-time countdown, then the reward and a close button; closing early earns
/// nothing. Scripted (headless), each load and show ends as queued by RunScriptCommand or as the
/// defaults say (loads succeed, shows reward).
class AdSdk {
public:
    enum class LoadOutcome { Success, Fail };
    enum class ShowOutcome { Reward, Close, DisplayFail };
    struct Configuration {
        std::string countryCode;
    };
    struct AdInfo {
        std::string networkName;
    };
    struct ErrorInfo {
        std::string message;
    };
    struct Reward {
        std::string label;
        int amount = 0;
    };

    static constexpr std::string_view Name = "HouseAds";
    static constexpr const char* OverlayNodeName = "HouseAd";

    AdSdk(std::string unitId, bool interactive, double countdownSeconds = 5.0);
    ~AdSdk();
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;

    static AdSdk* Current();
    static void SetCurrent(AdSdk* sdk);

    /// The rewarded unit this deployment uses (empty: no ads).
    const std::string& UnitId() const { return _unitId; }

    void Initialize();
    void LoadRewardedAd(const std::string& unitId);
    bool IsRewardedAdReady(const std::string& unitId) const;
    void ShowRewardedAd(const std::string& unitId, const std::string& placement);

    Event<const Configuration&> OnSdkInitialized;
    Event<const std::string&, const AdInfo&> OnRewardedAdLoaded;
    Event<const std::string&, const ErrorInfo&> OnRewardedAdLoadFailed;
    Event<const std::string&, const ErrorInfo&, const AdInfo&> OnRewardedAdDisplayFailed;
    Event<const std::string&, const Reward&, const AdInfo&> OnRewardedAdReceivedReward;
    Event<const std::string&, const AdInfo&> OnRewardedAdHidden;

    /// Outcomes of the next loads or shows: `count` one-off outcomes, or with count 0 the default
    /// for every later one.
    void SetLoadOutcome(LoadOutcome outcome, int count = 0);
    void SetShowOutcome(ShowOutcome outcome, int count = 0);
    /// The headless command's arguments: "load success|fail [COUNT]" or "show reward|close|fail [COUNT]".
    /// Throws std::runtime_error with the reason for anything else.
    void RunScriptCommand(const std::string& arguments);

    /// Delivers posted callbacks when no frame loop runs (tests without a scheduler).
    void DeliverPending();
    bool IsShowing() const { return _showing; }
    double CountdownSeconds() const { return _countdownSeconds; }

private:
    void Post(std::function<void()> callback);
    void FinishLoad();
    void FinishScriptedShow(ShowOutcome outcome);
    void OpenOverlay();
    void RaiseReward();
    void RaiseHidden();
    LoadOutcome NextLoad();
    ShowOutcome NextShow();

    std::string _unitId;
    bool _interactive;
    double _countdownSeconds;
    bool _ready = false;
    bool _showing = false;
    LoadOutcome _defaultLoad = LoadOutcome::Success;
    ShowOutcome _defaultShow = ShowOutcome::Reward;
    std::deque<LoadOutcome> _loads;
    std::deque<ShowOutcome> _shows;
    std::deque<std::function<void()>> _pending;
    // Posted callbacks and the overlay hold this weakly, so none runs after the SDK is gone.
    std::shared_ptr<AdSdk*> _self;
};

} // namespace Engine
