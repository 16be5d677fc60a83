/*
 * Shows the gold and forge stones accrued since the offline time stamp and pays them out once.
 * Each update turns the elapsed time, capped at a maximum, into amounts stored in a shared Due
 * record, and refreshes the timer, counters and bars from the same reading. The claim button pays
 * that record as it stands and the ad button pays it double. Both go through Grant, whose granted
 * flag blocks a second payment and also stops the updates. The record is shared so that an ad
 * ending after the screen has closed can still pay.
 */
#include "UIs/Popup/OfflineRewardPopup.hpp"
#include "Core/@System/Analytics/AnalyticsSystem.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/OfflineSystem.hpp"
#include "Core/@System/RewardedAdSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/TimeSystem.hpp"
#include "Core/@System/UISystem.hpp"
#include "UIs/Element/CurrencyIcon.hpp"
#include "UIs/Module/LabelValueChanger.hpp"
#include "UIs/Module/LocalizedTimer.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Module/UIProgressBar.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "core/Ref.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"
#include <algorithm>
#include <cmath>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

namespace {

// The bar takes its full width from the background's size, so both have a fixed one.
UIProgressBar& Bar(Engine::UiBuilder& ui, const std::string& name, Engine::Vec2 at, Engine::Vec2 size,
                   const std::string& fill) {
    Engine::Node& root = ui.Empty(name, UiRect::At(Anchor::TopLeft, at, size));
    // Kept inactive until SetParts has run, so the progress bar does not go live without its
    // images.
    root.SetActive(false);
    Engine::UiBuilder in = ui.Under(root);
    // One rectangle serves both images, so the fill lies exactly over the background.
    const UiRect inside = UiRect::At(Anchor::MiddleLeft, {}, size);
    Engine::Node& back = in.Image("IMG_Background", inside, UIKit::Common("Bar_Back"));
    Engine::Node& bar = in.Image("IMG_Fill", inside, UIKit::Common(fill));
    auto& progress = root.AddComponent<UIProgressBar>();
    progress.SetParts(back.GetComponent<Engine::Image>(), bar.GetComponent<Engine::Image>(), nullptr);
    root.SetActive(true);
    return progress;
}

// An icon, the counted amount and the bar of the current period, in one row.
struct AmountRow {
    LabelValueChanger* amount = nullptr;
    UIProgressBar* bar = nullptr;
};

// Takes y as a positive distance from the top and negates it for the layout. The callers pass 490
// and 690; with rows 170 high that leaves a gap of 30.
AmountRow Row(Engine::UiBuilder& ui, const std::string& name, float y, Enums::ECurrencyType currency,
              const std::string& fill) {
    Engine::Node& row =
        ui.Image(name, UiRect::At(Anchor::TopCenter, {0, -y}, {780, 170}), UIKit::Common("PanelDark"));
    Engine::UiBuilder in = ui.Under(row);
    in.Image("IMG_Icon", UiRect::At(Anchor::MiddleLeft, {30, 0}, {130, 130}), CurrencyIcon::Of(currency));
    Engine::Label& value = UIKit::Number(in, "LBL_Amount", UiRect::At(Anchor::TopLeft, {190, -18}, {540, 80}),
                                         64, Engine::TextAlign::Left);
    auto& amount = value.GetNode().AddComponent<LabelValueChanger>();
    amount.SetParts(&value.GetNode(), &value);
    AmountRow out;
    out.amount = &amount;
    out.bar = &Bar(in, "OBJ_Bar", {190, -110}, {550, 34}, fill);
    return out;
}

} // namespace

Engine::Node& OfflineRewardPopup::Build(Engine::Node& parent) {
    auto frame = UIKit::Popup(parent, TypeName, {920, 1140});
    Engine::UiBuilder ui(*frame.panel);
    UIKit::Title(ui, "lkey_idle_reward");
    UIButton& close = UIKit::CloseButton(ui);
    Localizer& desc = UIKit::Text(ui, "LBL_Desc", UiRect::At(Anchor::TopCenter, {0, -220}, {800, 130}),
                                  "lkey_idle_reward_desc", 40, UIKit::Ink);
    desc.GetNode().GetComponent<Engine::Label>()->SetOutline(0.0f);

    // "{hours} h {minutes} m" accrued, the numbers drawn by the timer.
    Engine::Node& time = ui.Empty("OBJ_Timer", UiRect::At(Anchor::TopCenter, {0, -370}, {600, 90}));
    Engine::UiBuilder inTime = ui.Under(time);
    // Right alignment keeps the last digit next to the unit label, whether the number has one
    // digit or two. The minutes below do the same.
    Engine::Label& hours = UIKit::Number(
        inTime, "LBL_Hour", UiRect::At(Anchor::MiddleLeft, {40, 0}, {110, 90}), 64, Engine::TextAlign::Right);
    UIKit::Text(inTime, "LBL_HourUnit", UiRect::At(Anchor::MiddleLeft, {160, 0}, {150, 90}), "lkey_unit_hour",
                52);
    Engine::Label& minutes =
        UIKit::Number(inTime, "LBL_Minute", UiRect::At(Anchor::MiddleLeft, {320, 0}, {100, 90}), 64,
                      Engine::TextAlign::Right);
    UIKit::Text(inTime, "LBL_MinuteUnit", UiRect::At(Anchor::MiddleLeft, {430, 0}, {120, 90}),
                "lkey_unit_minute", 52);
    auto& timer = time.AddComponent<LocalizedTimer>();
    timer.SetLabels(&hours, &minutes);

    const AmountRow gold = Row(ui, "OBJ_Gold", 490, Enums::ECurrencyType::Gold, "Bar_Fill");
    const AmountRow stone = Row(ui, "OBJ_ForgeStone", 690, Enums::ECurrencyType::ForgeStone, "Bar_Fill_Blue");
    UIButton& claim = UIKit::Button(ui, "BTN_Claim", UiRect::At(Anchor::BottomCenter, {-210, 80}, {380, 150}),
                                    "Button_Green", "lkey_claim");
    Localizer* adsCaption = nullptr;
    UIButton& ads = UIKit::Button(ui, "BTN_Ads", UiRect::At(Anchor::BottomCenter, {210, 80}, {380, 150}),
                                  "Button_Orange", "lkey_idle_reward_double", &adsCaption);
    adsCaption->GetNode().GetComponent<Engine::Label>()->SetFontSize(42);

    // Added after the widgets exist, so the pointers can be stored in one go. The handlers and
    // refresh code check them for null.
    auto& popup = frame.root->AddComponent<OfflineRewardPopup>();
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);
    popup._OBJ_Timer = &timer;
    popup._OBJ_Gold = gold.amount;
    popup._OBJ_GoldBar = gold.bar;
    popup._OBJ_ForgeStone = stone.amount;
    popup._OBJ_ForgeStoneBar = stone.bar;
    popup._BTN_Claim = &claim;
    popup._BTN_Ads = &ads;
    popup._BTN_Close = &close;
    return *frame.root;
}

void OfflineRewardPopup::OnAwake() {
    const auto& offline = SystemRegistry::Get<OfflineSystem>();
    // The cap is the span from the time stamp to the moment the store is full, in seconds. It is
    // taken once and must be set before Refresh, which clamps against it.
    _maxSeconds = (offline.FullAtTicks() - offline.TimeStamp()) / OfflineSystem::TicksPerSecond;
    // Passes the full period of each bar before Refresh passes the first position within it.
    if (_OBJ_GoldBar) _OBJ_GoldBar->Init(static_cast<float>(GoldPeriod), 0.0f);
    if (_OBJ_ForgeStoneBar) _OBJ_ForgeStoneBar->Init(static_cast<float>(ForgeStonePeriod), 0.0f);
    // Runs before the buttons are bound, so a press finds amounts already worked out.
    Refresh();
    if (_BTN_Close) _BTN_Close->OnButtonReleased.Subscribe([this] { ClosePopupUI(); });
    if (_BTN_Claim) _BTN_Claim->OnButtonReleased.Subscribe([this] { OnClaim(); });
    if (_BTN_Ads) _BTN_Ads->OnButtonReleased.Subscribe([this] { OnAds(); });
}

void OfflineRewardPopup::OnDestroy() {
    if (_BTN_Close) _BTN_Close->ClearReleasedEvent();
    if (_BTN_Claim) _BTN_Claim->ClearReleasedEvent();
    if (_BTN_Ads) _BTN_Ads->ClearReleasedEvent();
}

// Divides as double to keep fractions: ticks worth 2.5 seconds give 2.5, where an integer division
// would give 2. A clock set back behind the stamp gives a negative span, which becomes 0, and a
// long absence stops at the cap. std::clamp needs a cap that is not below 0.
double OfflineRewardPopup::AccruedSeconds() const {
    const auto& offline = SystemRegistry::Get<OfflineSystem>();
    const std::int64_t elapsed = SystemRegistry::Get<TimeSystem>().NowTicks() - offline.TimeStamp();
    const double seconds = static_cast<double>(elapsed) / static_cast<double>(OfflineSystem::TicksPerSecond);
    return std::clamp(seconds, 0.0, static_cast<double>(_maxSeconds));
}

// With a rate of 0.5, 5 seconds give 2.5, which becomes 2, and 7 seconds give 3.5, which becomes
// 4. The product must fit an int.
int OfflineRewardPopup::Amount(float rate, double seconds) {
    const float product = rate * static_cast<float>(seconds);
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(static_cast<double>(product)));
}

// After a payment this and ForgeStone keep returning the amounts before any doubling, because
// Grant leaves them unchanged.
int OfflineRewardPopup::Gold() const { return _due->gold; }
int OfflineRewardPopup::ForgeStone() const { return _due->forgeStone; }
bool OfflineRewardPopup::IsGranted() const { return _due->granted; }

// Stops once paid, so the amounts stay as granted. It goes on while an ad is pending, so the ad
// pays what has accrued by its end, or the last refreshed amounts if the screen has gone by then.
void OfflineRewardPopup::Update(float) {
    if (!_due->granted) Refresh();
}

void OfflineRewardPopup::Refresh() {
    // Read once and used for everything below, so the amounts, the timer and the bars agree within
    // a frame.
    const double seconds = AccruedSeconds();
    _due->gold = Amount(_goldPerSecond, seconds);
    _due->forgeStone = Amount(_forgeStonePerSecond, seconds);
    // The cast drops the fraction, so 59.9 seconds still count as 59.
    if (_OBJ_Timer) _OBJ_Timer->SetTimer(static_cast<std::int64_t>(seconds));
    if (_OBJ_Gold) _OBJ_Gold->SetAmount(_due->gold, 0.0f);
    if (_OBJ_ForgeStone) _OBJ_ForgeStone->SetAmount(_due->forgeStone, 0.0f);
    ShowBars(seconds);
}

// Shows only the position within the current period: with a period of 60, 130 seconds give 10. At
// an exact multiple the remainder is 0, so the bar starts over instead of standing full.
void OfflineRewardPopup::ShowBars(double seconds) {
    if (_OBJ_GoldBar) _OBJ_GoldBar->Init(static_cast<float>(std::fmod(seconds, GoldPeriod)));
    if (_OBJ_ForgeStoneBar)
        _OBJ_ForgeStoneBar->Init(static_cast<float>(std::fmod(seconds, ForgeStonePeriod)));
}

// Works only on the record it is given and on the systems, so the ad callback can use it without a
// screen. With multiplier 2, a due of 150 gold credits 300.
void OfflineRewardPopup::Grant(Due& due, int multiplier) {
    if (due.granted) return;
    // Set before the wallet is touched, so a nested call during the credit returns at once.
    due.granted = true;
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    wallet.Add(Enums::ECurrencyType::Gold, multiplier * due.gold);
    wallet.Add(Enums::ECurrencyType::ForgeStone, multiplier * due.forgeStone);
    // The credit stands whatever the claim answers (too early, or a clock set back).
    SystemRegistry::Get<OfflineSystem>().Claim();
}

// Stays available while an ad is pending. Claiming then pays the single amount, and the ad
// callback later finds the record granted and pays nothing more.
void OfflineRewardPopup::OnClaim() {
    if (_due->granted) return;
    Grant(*_due, 1);
    ClosePopupUI();
}

void OfflineRewardPopup::OnAds() {
    // The pending flag keeps a second press from requesting another ad while the first is
    // unanswered.
    if (_due->granted || _adPending) return;
    // Set before the request, because a callback that ran at once would reset it, and setting it
    // afterwards would leave the button blocked.
    _adPending = true;
    // The continuation may run after this screen is gone: it holds the amounts, not the screen.
    std::shared_ptr<Due> due = _due;
    // Lets the callback find out whether the screen still exists; a captured this could not tell.
    Engine::Ref<OfflineRewardPopup> self(this);
    SystemRegistry::Get<RewardedAdSystem>().ShowRewardedAd(AdPlacement, [due, self](bool earned) {
        auto* popup = self.Get();
        // Reset for either result, so the player can try again after a failed ad.
        if (popup) popup->_adPending = false;
        // Nothing is paid or marked here, so the reward can still be claimed normally.
        if (!earned) {
            if (auto* toast = SystemRegistry::Get<UISystem>().ShowToast<ToastBase>())
                toast->SetText(AdFailedKey);
            return;
        }
        // Catches a normal claim made while the ad was running. It stands before the event, so an
        // ad that pays nothing is not logged.
        if (due->granted) return;
        SystemRegistry::Get<AnalyticsSystem>().LogEvent(AdEvent);
        Grant(*due, 2);
        if (popup) popup->ClosePopupUI();
    });
}

} // namespace Brimhold::UI
