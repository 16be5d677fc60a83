#pragma once
#include "UIs/Popup/UIPopup.hpp"
#include <cstdint>
#include <memory>

namespace Engine {
class Node;
}

namespace Brimhold::UI {

class LabelValueChanger;
class LocalizedTimer;
class UIButton;
class UIProgressBar;

// Where the idle reward is computed and paid: gold and forge stones in proportion to the time since
// the last claim, up to the idle timer's cap, once, or twice after a rewarded ad.
//
// The amounts live in a record shared with a pending ad's continuation, so an ad that ends after the
// screen closed still pays what was last shown, and a claim and an ad never both pay.
class OfflineRewardPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "OfflineRewardPopup";
    static constexpr const char* AdPlacement = "offline_reward";
    static constexpr const char* AdEvent = "ad_offline";
    static constexpr const char* AdFailedKey = "lkey_ads_failed";
    static constexpr double GoldPeriod = 1.0;
    static constexpr double ForgeStonePeriod = 60.0;

    static Engine::Node& Build(Engine::Node& parent);

    // The seconds accrued now: since the idle timer's stamp, within 0 and the cap.
    double AccruedSeconds() const;
    // rate x seconds in single precision, rounded to the nearest integer, halves to even.
    static int Amount(float rate, double seconds);

    int Gold() const;
    int ForgeStone() const;
    bool IsGranted() const;

    void OnClaim();
    void OnAds();

protected:
    void OnAwake() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    struct Due {
        int gold = 0;
        int forgeStone = 0;
        bool granted = false;
    };
    // Credits multiplier x the amounts once; later calls do nothing.
    static void Grant(Due& due, int multiplier);
    void Refresh();
    void ShowBars(double seconds);

    LocalizedTimer* _OBJ_Timer = nullptr;
    LabelValueChanger* _OBJ_Gold = nullptr;
    LabelValueChanger* _OBJ_ForgeStone = nullptr;
    UIProgressBar* _OBJ_GoldBar = nullptr;
    UIProgressBar* _OBJ_ForgeStoneBar = nullptr;
    UIButton* _BTN_Claim = nullptr;
    UIButton* _BTN_Ads = nullptr;
    UIButton* _BTN_Close = nullptr;
    float _goldPerSecond = 2.0f;
    float _forgeStonePerSecond = 0.1f;
    std::int64_t _maxSeconds = 0;
    std::shared_ptr<Due> _due = std::make_shared<Due>();
    bool _adPending = false;
};

} // namespace Brimhold::UI
