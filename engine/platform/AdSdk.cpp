/*
 * Simulates rewarded ads by raising the SDK's events itself, driven by scripted outcomes or by an
 * on-screen overlay. Requests answer through Post, which holds an event back until the next frame,
 * or until DeliverPending when there is no scheduler. A successful load sets the ready flag; a
 * show uses it up and sets the showing flag, which a failed display or the hidden event clears.
 * Each show therefore needs a load before it.
 */
#include "platform/AdSdk.hpp"
#include "platform/HouseAdOverlay.hpp"
#include "platform/Log.hpp"
#include "scene/SceneManager.hpp"
#include "task/Await.hpp"
#include "task/Scheduler.hpp"
#include <sstream>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {

// Returns a reference so that the setter and the destructor can assign through it. The SDK is not
// owned here.
AdSdk*& CurrentSdk() {
    static AdSdk* sdk = nullptr;
    return sdk;
}

const AdSdk::AdInfo HouseInfo{"HouseAds"};

// Parameters are taken by value because the coroutine outlives the call that started it.
Task<void> DeliverNextFrameAsync(std::weak_ptr<AdSdk*> self, std::function<void()> callback) {
    try {
        co_await NextFrame();
    } catch (const OperationCanceledException&) {
        co_return; // the loop is shutting down
    }
    // The callbacks capture the SDK as a raw pointer, so they may run only while it still exists.
    if (self.lock()) callback();
}

int ParseCount(const std::string& word) {
    std::size_t used = 0;
    int count = -1;
    try {
        count = std::stoi(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Comparing the used length refuses trailing text: "3x" parses as 3 but uses one of two
    // characters. A word that is no number, or overflows, leaves count at -1.
    if (used != word.size() || count < 1) throw std::runtime_error("ad: COUNT must be a whole number >= 1");
    return count;
}

} // namespace

AdSdk::AdSdk(std::string unitId, bool interactive, double countdownSeconds)
    : _unitId(std::move(unitId)), _interactive(interactive), _countdownSeconds(countdownSeconds),
      _self(std::make_shared<AdSdk*>(this)) {}

AdSdk::~AdSdk() {
    // Destroying an older SDK must not unset the one that replaced it.
    if (CurrentSdk() == this) CurrentSdk() = nullptr;
}

AdSdk* AdSdk::Current() { return CurrentSdk(); }
void AdSdk::SetCurrent(AdSdk* sdk) { CurrentSdk() = sdk; }

void AdSdk::Post(std::function<void()> callback) {
    if (Scheduler::HasCurrent()) {
        DeliverNextFrameAsync(_self, std::move(callback)).Forget();
        return;
    }
    _pending.push_back(std::move(callback));
}

void AdSdk::DeliverPending() {
    // Taken out first because a callback may post again: a scripted reward posts its hidden event,
    // which then waits for the next call.
    auto batch = std::move(_pending);
    _pending.clear();
    for (auto& callback : batch) callback();
}

void AdSdk::Initialize() {
    Post([this] { OnSdkInitialized.Invoke(Configuration{"KR"}); });
}

// Uses up the queued outcomes, oldest first, before falling back to the default.
AdSdk::LoadOutcome AdSdk::NextLoad() {
    if (_loads.empty()) return _defaultLoad;
    const LoadOutcome outcome = _loads.front();
    _loads.pop_front();
    return outcome;
}

AdSdk::ShowOutcome AdSdk::NextShow() {
    if (_shows.empty()) return _defaultShow;
    const ShowOutcome outcome = _shows.front();
    _shows.pop_front();
    return outcome;
}

void AdSdk::LoadRewardedAd(const std::string& unitId) {
    // The second test covers a request with an empty id when no unit is set: the two match, but
    // the load must fail.
    if (unitId != _unitId || _unitId.empty()) {
        Post([this, unitId] { OnRewardedAdLoadFailed.Invoke(unitId, ErrorInfo{"unknown ad unit"}); });
        return;
    }
    Post([this] { FinishLoad(); });
}

void AdSdk::FinishLoad() {
    // The outcome is drawn on delivery, so a SetLoadOutcome made after the request still counts. A
    // failure leaves an ad that was loaded earlier ready.
    if (NextLoad() == LoadOutcome::Fail) {
        OnRewardedAdLoadFailed.Invoke(_unitId, ErrorInfo{"no fill"});
        return;
    }
    // Set before the event, so a listener can show the ad right away.
    _ready = true;
    OnRewardedAdLoaded.Invoke(_unitId, HouseInfo);
}

bool AdSdk::IsRewardedAdReady(const std::string& unitId) const { return _ready && unitId == _unitId; }

void AdSdk::ShowRewardedAd(const std::string& unitId, const std::string& /*placement*/) {
    if (!IsRewardedAdReady(unitId) || _showing) {
        Post([this, unitId] {
            OnRewardedAdDisplayFailed.Invoke(unitId, ErrorInfo{"no ad ready"}, HouseInfo);
        });
        return;
    }
    // Spent whatever the outcome, so even a failed display calls for a new load.
    _ready = false;
    _showing = true;
    // Without a scene manager there is nowhere to put the overlay, and the scripted path is taken.
    if (_interactive && SceneManager::HasCurrent()) {
        OpenOverlay();
        return;
    }
    const ShowOutcome outcome = NextShow();
    Post([this, outcome] { FinishScriptedShow(outcome); });
}

void AdSdk::FinishScriptedShow(ShowOutcome outcome) {
    switch (outcome) {
    case ShowOutcome::DisplayFail:
        _showing = false;
        OnRewardedAdDisplayFailed.Invoke(_unitId, ErrorInfo{"playback failed"}, HouseInfo);
        return;
    case ShowOutcome::Reward:
        RaiseReward();
        // Posted separately, so the hidden event comes one delivery after the reward. A failed
        // display has no hidden event.
        Post([this] { RaiseHidden(); });
        return;
    case ShowOutcome::Close: RaiseHidden(); return;
    }
}

void AdSdk::OpenOverlay() {
    std::weak_ptr<AdSdk*> self = _self;
    HouseAdOverlay::Open(
        SceneManager::Current().PersistentRoot(), _countdownSeconds,
        [self] {
            if (auto sdk = self.lock()) (*sdk)->RaiseReward();
        },
        [self] {
            // The hidden event goes through Post, unlike the reward, and a new show is refused
            // until it is delivered.
            if (auto sdk = self.lock()) (*sdk)->Post([s = *sdk] { s->RaiseHidden(); });
        });
}

void AdSdk::RaiseReward() { OnRewardedAdReceivedReward.Invoke(_unitId, Reward{"coin", 1}, HouseInfo); }

void AdSdk::RaiseHidden() {
    // Cleared before the event, so a listener can start the next show if an ad is ready.
    _showing = false;
    OnRewardedAdHidden.Invoke(_unitId, HouseInfo);
}

void AdSdk::SetLoadOutcome(LoadOutcome outcome, int count) {
    // A new default also drops the queue, so it applies from the very next load. A positive count
    // only appends: Fail with 2 fails two loads after those already queued.
    if (count <= 0) {
        _defaultLoad = outcome;
        _loads.clear();
        return;
    }
    _loads.insert(_loads.end(), static_cast<std::size_t>(count), outcome);
}

void AdSdk::SetShowOutcome(ShowOutcome outcome, int count) {
    if (count <= 0) {
        _defaultShow = outcome;
        _shows.clear();
        return;
    }
    _shows.insert(_shows.end(), static_cast<std::size_t>(count), outcome);
}

void AdSdk::RunScriptCommand(const std::string& arguments) {
    std::istringstream in(arguments);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() < 2 || words.size() > 3)
        throw std::runtime_error(
            "ad needs \"load success|fail [COUNT]\" or \"show reward|close|fail [COUNT]\"");
    // Zero stands for a missing COUNT and sets the default; a typed 0 cannot get here, as
    // ParseCount refuses it.
    const int count = words.size() == 3 ? ParseCount(words[2]) : 0;
    if (words[0] == "load" && (words[1] == "success" || words[1] == "fail")) {
        SetLoadOutcome(words[1] == "success" ? LoadOutcome::Success : LoadOutcome::Fail, count);
    } else if (words[0] == "show" && words[1] == "reward") {
        SetShowOutcome(ShowOutcome::Reward, count);
    } else if (words[0] == "show" && words[1] == "close") {
        SetShowOutcome(ShowOutcome::Close, count);
    } else if (words[0] == "show" && words[1] == "fail") {
        SetShowOutcome(ShowOutcome::DisplayFail, count);
    } else {
        throw std::runtime_error("ad: unknown outcome \"" + words[0] + " " + words[1] + "\"");
    }
}

} // namespace Engine
