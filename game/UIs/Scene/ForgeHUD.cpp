/*
 * Takes a press or an automatic tick through one forging path: TryForge checks the price and
 * starts the hammer, then ForgeAsync waits, pays and forges. The forge system's events come back
 * to OnForged and RefreshForgeSlots, which lead to the compare popup or, in auto mode, to
 * AutoResolveAsync and its delayed sales. _isForging keeps a second forge from starting during the
 * wait. Wallet gains take a separate path: EnqueueLog sums them per currency and one sleeping
 * coroutine shows them on the next frame in pooled lines. Build must set the fields before it
 * activates the root.
 */
#include "UIs/Scene/ForgeHUD.hpp"
#include "Common/Utils/CancellationUtil.hpp"
#include "Common/Utils/ForgeUtil.hpp"
#include "Common/Utils/IconUtil.hpp"
#include "Common/Utils/TweenUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/StageSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "UIs/Element/CurrencyLog.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Popup/AutoForgePopup.hpp"
#include "UIs/Popup/EquipmentComparePopup.hpp"
#include "UIs/Popup/ForgeUpgradePopup.hpp"
#include "UIs/Toast/CombatPowerToast.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "UIs/VFXs/CoinDrop.hpp"
#include "_Tutorial/TutorialAnchor.hpp"
#include "anim/Animator.hpp"
#include "platform/Log.hpp"
#include "scene/Node.hpp"
#include "task/Await.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiBuilder.hpp"
#include "ui/UiTweens.hpp"
#include "ui/VerticalLayout.hpp"
#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

namespace {

// The band of the stage canvas the bench fills (reference pixels, from the bottom-left).
constexpr Engine::Vec2 BandOrigin{170.0f, 310.0f};
constexpr Engine::Vec2 BandSize{740.0f, 520.0f};
constexpr float SlotSize = 145.0f;

// The smith's hammer over the anvil: at rest on the bar while idle; in the forge state two
// strikes, each raised in two steps, held, then brought down with a spark.
int SmithFrame(const std::string& state, float t, bool& spark) {
    spark = false;
    // A time at or past the end counts as rest, so the spark is off once the strikes are over.
    if (state != "Forge" || t >= 1.0f) return 0;
    // Doubling the time and keeping the fraction gives two equal strikes. At t 0.3 the phase is
    // 0.6 and frame 2 is held; at t 0.45 it is 0.9, so frame 0 comes with the spark.
    const float phase = std::fmod(std::max(t, 0.0f) * 2.0f, 1.0f);
    if (phase < 0.2f) return 1;
    if (phase < 0.7f) return 2;
    if (phase < 0.85f) return 1;
    spark = true;
    return 0;
}

} // namespace

ForgeHUD& ForgeHUD::Build(Engine::Node& parent) {
    Engine::UiBuilder outer(parent);
    Engine::Node& root = outer.Empty("ForgeHUD", UiRect::At(Anchor::BottomLeft, BandOrigin, BandSize));
    root.SetActive(false); // Awake sees every field
    Engine::UiBuilder ui(root);
    Engine::Node& bench = ui.Image("IMG_Bench", UiRect::Fill(), UIKit::Common("PanelDark"),
                                   Engine::Color{1.0f, 1.0f, 1.0f, 0.8f});
    // The bench is a backdrop, so it must not catch the pointer.
    bench.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    auto& hud = root.AddComponent<ForgeHUD>();
    // Siblings draw in the order they are built, so the anvil, the smith and the slots must keep
    // this order.
    BuildForgeButton(ui, hud);
    BuildSmith(ui, hud);
    BuildSlots(ui, hud);
    BuildButtons(ui, hud);
    BuildLog(ui, hud);
    hud._coinDrop = &CoinDrop::Build(root, {255, -250}); // over the pending items
    root.SetActive(true);
    return hud;
}

void ForgeHUD::BuildSmith(Engine::UiBuilder& ui, ForgeHUD& hud) {
    // Drawn over the anvil and under the pending items; the grip sits left of the horn.
    Engine::Node& smith = ui.Empty("Smith", UiRect::At(Anchor::TopLeft, {172, 74}, {256, 256}));
    Engine::UiBuilder in = ui.Under(smith);
    std::array<std::shared_ptr<Engine::Sprite>, 3> frames;
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] = UIKit::Sprite("Sprites/UIs/Forge/Hammer_" + std::to_string(i));
    Engine::Node& hammerNode = in.Image("IMG_Hammer", UiRect::Fill(), frames[0]);
    auto& hammer = *hammerNode.GetComponent<Engine::Image>();
    hammer.SetRaycastTarget(false);
    Engine::Node& spark = in.Image("IMG_Spark", UiRect::At(Anchor::TopLeft, {120, -195}, {120, 120}),
                                   UIKit::Sprite("Sprites/UIs/Forge/Spark"));
    spark.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    spark.SetActive(false);
    auto& anim = smith.AddComponent<Engine::Animator>();
    anim.AddState({"Idle", SmithIdleLength, true, ""});
    anim.AddState({"Forge", SmithForgeLength, false, "Idle"});
    anim.AddTriggerTransition("*", "Forge", "Forge");
    anim.SetSpeedParameter("ForgeSpeed");
    anim.SetFloat("ForgeSpeed", 1.0f);
    // The callback holds its own copy of the frames, which keeps the sprites loaded. The hammer
    // and spark are held by reference and are children of the smith node that carries the
    // animator.
    anim.SetPoseCallback([&hammer, &spark, frames](const std::string& state, float t) {
        bool impact = false;
        hammer.SetSprite(frames[static_cast<std::size_t>(SmithFrame(state, t, impact))]);
        spark.SetActive(impact);
    });
    anim.Play("Idle");
    hud._forgeAnim = &anim;
}

void ForgeHUD::BuildForgeButton(Engine::UiBuilder& ui, ForgeHUD& hud) {
    Engine::Node& anvil = ui.Image("BTN_Forge", UiRect::At(Anchor::TopLeft, {200, -140}, {290, 240}),
                                   UIKit::Sprite("Sprites/UIs/Forge/Anvil"));
    auto& button = anvil.AddComponent<UIButton>();
    button.SetBody(anvil.GetComponent<Engine::Image>());
    button.SetInitializeColor(false); // the anvil keeps its colours
    Engine::UiBuilder in = ui.Under(anvil);
    Localizer& caption = UIKit::Text(in, "LBL_Forge", UiRect::At(Anchor::BottomCenter, {0, 2}, {280, 70}),
                                     "lkey_forge", 56, Engine::Color::White());
    caption.GetNode().GetComponent<Engine::Label>()->SetBold(true);
    hud._BTN_Forge = &button;
    TutorialAnchor::Attach(button.GetNode(), Enums::ETutorialAnchor::ForgeButton);
}

void ForgeHUD::BuildSlots(Engine::UiBuilder& ui, ForgeHUD& hud) {
    Engine::Node& row = ui.Empty("RECT_ForgeSlots", UiRect::At(Anchor::TopLeft, {20, -150}, {470, 200}));
    for (int i = 0; i < SlotViewCount; ++i) {
        auto& view = SlotView::Build(row, "Slot_" + std::to_string(i), SlotSize);
        // Places the views around the row's centre, one size plus a gap of 12 apart: x is -157, 0
        // and 157. Together they take 459 of the row's 470.
        view.GetNode().GetComponent<Engine::RectTransform>()->SetAnchoredPosition(
            {(static_cast<float>(i) - 1.0f) * (SlotSize + 12.0f), 0.0f});
        // Views start hidden, and RefreshForgeSlots shows as many as there are pending items.
        view.GetNode().SetActive(false);
        hud._forgeSlot.push_back(&view);
    }
}

void ForgeHUD::BuildButtons(Engine::UiBuilder& ui, ForgeHUD& hud) {
    hud._BTN_Upgrade = &UIKit::Button(ui, "BTN_Upgrade", UiRect::At(Anchor::BottomLeft, {24, 22}, {330, 116}),
                                      "Button_Blue", "lkey_forge_upgrade");
    Localizer* caption = nullptr;
    hud._BTN_Auto = &UIKit::Button(ui, "BTN_Auto", UiRect::At(Anchor::BottomRight, {-24, 22}, {330, 116}),
                                   "Button_Green", "lkey_auto_forge", &caption);
    // Moves the caption to the right of the icon, which starts at 16 and is 84 wide.
    UiRect::Inset(96, 8, 14, 14).ApplyTo(*caption->GetNode().GetComponent<Engine::RectTransform>());
    hud._autoDisable = UIKit::Sprite("Sprites/UIs/Forge/Auto_Off");
    hud._autoEnable = UIKit::Sprite("Sprites/UIs/Forge/Auto_On");
    Engine::UiBuilder in = ui.Under(hud._BTN_Auto->GetNode());
    // Starts with the disabled sprite; RefreshAuto swaps it when the mode changes.
    Engine::Node& icon =
        in.Image("IMG_Auto", UiRect::At(Anchor::MiddleLeft, {16, 4}, {84, 84}), hud._autoDisable);
    icon.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    hud._IMG_Auto = icon.GetComponent<Engine::Image>();
}

void ForgeHUD::BuildLog(Engine::UiBuilder& ui, ForgeHUD& hud) {
    Engine::Node& log = ui.Empty(
        "RECT_Log", UiRect::At(Anchor::TopRight, {-14, -16}, {CurrencyLog::Width, 4 * CurrencyLog::Height}));
    auto& layout = log.AddComponent<Engine::VerticalLayout>();
    layout.SetSpacing(2.0f);
    layout.SetChildAlignment(Engine::LayoutGroup::Alignment::UpperRight);
    hud._logParent = &log;
}

void ForgeHUD::Awake() {
    if (_BTN_Forge) _BTN_Forge->OnButtonReleased.Subscribe([this] { TryForge(1); });
    if (_BTN_Upgrade) _BTN_Upgrade->OnButtonReleased.Subscribe([this] { Upgrade(); });
    if (_BTN_Auto) _BTN_Auto->OnButtonReleased.Subscribe([this] { ToggleAuto(); });
    SubscribeSystems();
    SubscribeLogs();
    // Items may already be pending when the HUD wakes, and no change event would announce them, so
    // the slots are filled once by hand.
    RefreshForgeSlots(SystemRegistry::Get<ForgeSystem>().ForgeSlots());
    for (SlotView* view : _forgeSlot) view->AddClickEvent([this] { OnSlotClicked(); });
}

void ForgeHUD::SubscribeSystems() {
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    // The scoped subscriptions capture this, so they are kept in a list that OnDestroy clears
    // before the HUD goes.
    _subscriptions.push_back(forge.OnForged.SubscribeScoped([this](int amount) { OnForged(amount); }));
    _subscriptions.push_back(forge.OnForgeSlotChanged.SubscribeScoped(
        [this](const std::vector<std::int32_t>& ids) { RefreshForgeSlots(ids); }));
    _subscriptions.push_back(ForgeUtil::OnSold.SubscribeScoped([this] { PlaySellParticle(); }));
    _subscriptions.push_back(
        SystemRegistry::Get<StageSystem>().OnTick.SubscribeScoped([this](float dt) { PlayAuto(dt); }));
    _subscriptions.push_back(SystemRegistry::Get<LoadoutSystem>().OnCombatPowerChanged.SubscribeScoped(
        [this](float prev, float current) { ShowCombatPowerToast(prev, current); }));
    _subscriptions.push_back(SystemRegistry::Get<MissionSystem>().OnGuideMissionHint.SubscribeScoped(
        [this](Enums::EMissionType type) { OnGuideMissionHint(type); }));
}

void ForgeHUD::SubscribeLogs() {
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    // Each handler carries its own copy of the currency type. Losses arrive here too and are
    // dropped in EnqueueLog.
    for (Enums::ECurrencyType type : LogTargets)
        _logHandlers.push_back(wallet.OnCurrencyChangedWithAmount.SubscribeScoped(
            type, [this, type](int delta) { EnqueueLog(type, delta); }));
}

void ForgeHUD::OnDestroy() {
    // Ends a pending auto resolve, so its delay throws and nothing is sold. A running ForgeAsync
    // has no token and goes on.
    CancellationUtil::Clear(_autoSellCts);
    if (_forgePulse) _forgePulse->Kill(false);
    if (_upgradePulse) _upgradePulse->Kill(false);
    _subscriptions.clear();
    _logHandlers.clear();
}

// --- forging

void ForgeHUD::TryForge(int amount) {
    if (_isForging) return;
    const auto [currency, unit] = ForgeSystem::RequiredCurrency;
    // The product is taken in 64 bits because a large batch could overflow an int. A cost above
    // INT_MAX counts as not affordable, which makes the later narrowing exact.
    const long long cost = static_cast<long long>(unit) * amount;
    if (cost > INT_MAX || !SystemRegistry::Get<CurrencySystem>().CanSpend(currency, static_cast<int>(cost))) {
        ShowNotEnough();
        return;
    }
    // Set before the coroutine starts, so further presses and stage ticks return early until
    // ForgeAsync clears it.
    _isForging = true;
    Engine::Log::Info("[ForgeHUD] forging " + std::to_string(amount));
    if (_forgeAnim) {
        _forgeAnim->SetTrigger("Forge");
        // Plays at normal speed for the first frame, until ForgeAsync can read the length of the
        // new state.
        _forgeAnim->SetFloat("ForgeSpeed", 1.0f);
    }
    // The coroutine is static and gets weak handles instead of this, because the HUD may be
    // destroyed while it waits.
    ForgeAsync(Engine::Ref<ForgeHUD>(this), Engine::Ref<Engine::Animator>(_forgeAnim), amount,
               {currency, static_cast<int>(cost)})
        .Forget();
}

Engine::Task<void> ForgeHUD::ForgeAsync(Engine::Ref<ForgeHUD> hud, Engine::Ref<Engine::Animator> anim,
                                        int amount, std::pair<Enums::ECurrencyType, int> price) {
    try {
        // The trigger needs a frame to take effect; read sooner, the state length could still be
        // that of Idle.
        co_await Engine::NextFrame();
        // Scales the strikes to last as long as the forge delay. For a state 0.8 long, a delay of
        // 1.6 would give a speed of 0.5.
        if (Engine::Animator* a = anim.Get())
            a->SetFloat("ForgeSpeed", a->CurrentStateLength() / ForgeSystem::ForgeDelay);
        // Not tied to the HUD: the player pressed, so the forge happens even if the HUD goes.
        co_await Engine::Delay(ForgeWait, Engine::Clock::Scaled);
    } catch (const Engine::OperationCanceledException&) {
        co_return; // the game is shutting down
    }
    // Cleared ahead of the payment, so a failed payment does not leave the bench locked.
    if (ForgeHUD* self = hud.Get()) self->_isForging = false;
    // The check in TryForge reserves nothing. The money is taken here, at the price fixed when the
    // forge began, and nothing is forged unless that succeeds.
    if (!SystemRegistry::Get<CurrencySystem>().TrySpend(price.first, price.second)) {
        ShowNotEnough(); // the stones went elsewhere during the wait
        co_return;
    }
    SystemRegistry::Get<ForgeSystem>().Forge(amount);
    Engine::Log::Info("[ForgeHUD] forged " + std::to_string(amount) + " for " + std::to_string(price.second) +
                      " " + std::string(Enums::ToString(price.first)));
}

void ForgeHUD::ShowNotEnough() {
    if (auto* toast = SystemRegistry::Get<UISystem>().ShowToast<ToastBase>()) toast->SetText(NotEnoughKey);
}

void ForgeHUD::OnForged(int /*amount*/) {
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    // The forge may have left nothing pending, and then there is nothing to compare or sell.
    if (forge.ForgeSlots().empty()) return;
    if (forge.IsInAutoMode)
        StartAutoResolve();
    else
        OpenCmp();
}

void ForgeHUD::OpenCmp() {
    const auto& slots = SystemRegistry::Get<ForgeSystem>().ForgeSlots();
    auto& ui = SystemRegistry::Get<UISystem>();
    // An open popup is not covered by another one. The items stay pending, and a click on a slot
    // comes back here.
    if (slots.empty() || ui.GetTopPopup<UIPopup>()) return;
    // New items are taken to be at the back of the list. The id is copied because opening the
    // popup may lead to changes in the list.
    const int newest = slots.back();
    if (auto* popup = ui.OpenPopup<EquipmentComparePopup>()) popup->Init(newest);
}

void ForgeHUD::StartAutoResolve() {
    // The token comes from _autoSellCts, so a slot click or the HUD's destruction can stop the
    // sale while the delay runs.
    AutoResolveAsync(Engine::Ref<ForgeHUD>(this), _autoSellDelay,
                     CancellationUtil::GetFreshToken(_autoSellCts))
        .Forget();
}

Engine::Task<void> ForgeHUD::AutoResolveAsync(Engine::Ref<ForgeHUD> hud, float delay,
                                              Engine::CancellationToken token) {
    try {
        co_await Engine::Delay(delay, Engine::Clock::Scaled, token);
    } catch (const Engine::OperationCanceledException&) {
        // A cancelled delay leaves the items as they are, still pending.
        co_return;
    }
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    auto& equipment = SystemRegistry::Get<EquipmentSystem>();
    bool kept = false;
    // Walks from the back so that removing an entry does not move those still to be visited. With
    // ids 7, 8, 9, selling 9 at index 2 leaves 8 at 1 and 7 at 0.
    for (int i = static_cast<int>(forge.ForgeSlots().size()) - 1; i >= 0; --i) {
        const auto& slots = forge.ForgeSlots(); // a sale changes the list
        // Covers a sale that shortens the list by more than one entry.
        if (i >= static_cast<int>(slots.size())) continue;
        // Copied out of the list, since the sale below may change the storage the reference points
        // into.
        const int id = slots[static_cast<std::size_t>(i)];
        auto item = equipment.Get(id);
        // An id without equipment is neither sold nor counted as kept.
        if (!item) continue;
        if (forge.AutoUnkeepRarities.contains(item->Rarity()))
            ForgeUtil::Sell(id);
        else
            kept = true;
    }
    // The popup opens once, after the whole pass, and only if something was kept. The sales above
    // do not need the HUD, so it is looked up just here.
    if (ForgeHUD* self = hud.Get(); self && kept) self->OpenCmp();
}

void ForgeHUD::OnSlotClicked() {
    // The player has taken over, so the timed sale must not remove items while they are being
    // compared.
    CancellationUtil::Clear(_autoSellCts);
    OpenCmp();
}

void ForgeHUD::RefreshForgeSlots(const std::vector<std::int32_t>& ids) {
    // Hides every view first, so a shorter list leaves no old item on show.
    for (SlotView* view : _forgeSlot) view->GetNode().SetActive(false);
    // The button and the pending items share the same place, so the button shows only while
    // nothing is pending.
    if (_BTN_Forge) _BTN_Forge->GetNode().SetActive(ids.empty());
    auto& equipment = SystemRegistry::Get<EquipmentSystem>();
    // Items beyond the number of views stay pending without being drawn: five ids fill three
    // views.
    const std::size_t shown = std::min(ids.size(), _forgeSlot.size());
    for (std::size_t i = 0; i < shown; ++i) {
        auto item = equipment.Get(ids[i]);
        if (!item)
            throw std::runtime_error("[ForgeHUD] <id: " + std::to_string(ids[i]) +
                                     ">은 정의되지 않은 장비입니다.");
        SlotView& view = *_forgeSlot[i];
        view.SetIcon(item->Sprite());
        view.SetFrame(IconUtil::GetFrame(item->Rarity()));
        view.ToggleEffect(IconUtil::HasEffect(item->Rarity()));
        view.SetInfo(IconUtil::GetLevel(item->Level()));
        view.GetNode().SetActive(true);
    }
}

// --- auto forging

void ForgeHUD::PlayAuto(float /*dt*/) {
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    // Runs on each stage tick, so it must do nothing while a forge is waiting or items are
    // unresolved. The next batch starts once the slots are empty.
    if (!forge.IsInAutoMode || !forge.ForgeSlots().empty() || _isForging) return;
    const auto [currency, unit] = ForgeSystem::RequiredCurrency;
    const int held = SystemRegistry::Get<CurrencySystem>().Get(currency);
    int n = forge.AutoBatchAmount;
    // Too little for the full batch shrinks it to what can be paid. If one forge cost 10, a batch
    // of 3 with 25 held would become 2.
    if (static_cast<long long>(held) < static_cast<long long>(n) * unit) {
        n = held / unit;
        if (n <= 0) {
            forge.IsInAutoMode = false;
            RefreshAuto();
        }
    }
    TryForge(n); // with nothing to pay the price check shows the toast once
}

void ForgeHUD::ToggleAuto() {
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    // Switching off takes effect at once, while switching on goes through the popup.
    if (forge.IsInAutoMode) {
        forge.IsInAutoMode = false;
        RefreshAuto();
        return;
    }
    // The icon is refreshed as the popup closes, whatever the player chose there. The popup may
    // outlast the HUD, hence the weak handle.
    if (auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<AutoForgePopup>())
        popup->OnBeforeCloseAction.Subscribe([hud = Engine::Ref<ForgeHUD>(this)] {
            if (ForgeHUD* self = hud.Get()) self->RefreshAuto();
        });
}

void ForgeHUD::RefreshAuto() {
    if (_IMG_Auto)
        _IMG_Auto->SetSprite(SystemRegistry::Get<ForgeSystem>().IsInAutoMode ? _autoEnable : _autoDisable);
}

void ForgeHUD::Upgrade() { SystemRegistry::Get<UISystem>().OpenPopup<ForgeUpgradePopup>(); }

// --- reactions

void ForgeHUD::PlaySellParticle() {
    if (_coinDrop) _coinDrop->Play();
}

void ForgeHUD::ShowCombatPowerToast(float prev, float current) {
    // Changes below one point are not announced: 1200.4 to 1201.1 shows nothing.
    if (std::fabs(current - prev) < 1.0f) return;
    if (auto* toast = SystemRegistry::Get<UISystem>().ShowToast<CombatPowerToast>())
        toast->Show(prev, current);
}

void ForgeHUD::OnGuideMissionHint(Enums::EMissionType type) {
    if (type == Enums::EMissionType::UpgradeForge)
        Pulse(_BTN_Upgrade, _upgradePulse);
    else if (type == Enums::EMissionType::ForgeEquipment)
        Pulse(_BTN_Forge, _forgePulse);
}

void ForgeHUD::Pulse(UIButton* button, std::shared_ptr<Engine::Sequence>& sequence) {
    // A hidden button is not pulsed, which is the case for the forge button while items are
    // pending.
    if (!button || !button->GetNode().ActiveInHierarchy()) return;
    Engine::Node& node = button->GetNode();
    // An earlier pulse may have been cut off in mid-scale, so the button goes back to full size
    // before the new one starts.
    node.SetLocalScale({1.0f, 1.0f});
    auto pulse = TweenUtil::Restart(sequence, *button);
    // Two beats of shrink, overshoot and settle, 0.32 each, end at scale 1, so the button keeps
    // its size.
    for (int i = 0; i < 2; ++i) {
        pulse->Append(Engine::UiTweens::ScaleTo(node, 0.85f, 0.1f));
        pulse->Append(Engine::UiTweens::ScaleTo(node, 1.15f, 0.12f));
        pulse->Append(Engine::UiTweens::ScaleTo(node, 1.0f, 0.1f));
    }
    pulse->SetUnscaled(true);
}

// --- currency log

void ForgeHUD::EnqueueLog(Enums::ECurrencyType type, int amount) {
    // Spending and zero changes are not logged.
    if (amount <= 0) return;
    // Gains of one currency merge into its first entry. Gold 5, Diamond 3 and Gold 7 become Gold
    // 12 and Diamond 3. The list is short, so a linear search is enough.
    auto it = std::find_if(_pendingLog.begin(), _pendingLog.end(),
                           [type](const auto& e) { return e.first == type; });
    if (it == _pendingLog.end())
        _pendingLog.emplace_back(type, amount);
    else
        it->second += amount;
    // A flush is already due, and it will pick up the sum just stored.
    if (_flushScheduled) return;
    _flushScheduled = true;
    if (_idleFlushLoop) {
        // The handle is emptied before the resume, so it cannot be resumed twice, and the
        // destructor cannot destroy a coroutine that the scheduler now holds.
        std::exchange(_idleFlushLoop, {}).resume(); // parks on the next frame at once
    } else if (!_flushLoopStarted) {
        _flushLoopStarted = true;
        FlushLogsAsync().Forget();
    } // else the loop is flushing right now and waits again when it is done
}

ForgeHUD::~ForgeHUD() {
    // A loop that waits for a frame has left the handle empty and ends through its destroy token
    // instead.
    if (_idleFlushLoop) _idleFlushLoop.destroy(); // asleep, so the scheduler does not hold it
}

Engine::Task<void> ForgeHUD::FlushLogsAsync() {
    for (;;) {
        // The flag is already set on the first start, and again when a gain arrives during a
        // flush. Sleeping then would lose the wake-up, because EnqueueLog resumes the loop only
        // when it sets the flag.
        if (!_flushScheduled) co_await GainWait{*this};
        try {
            co_await Engine::NextFrame(DestroyToken());
        } catch (const Engine::OperationCanceledException&) {
            co_return; // the HUD is gone
        }
        try {
            FlushLogs();
        } catch (const std::exception& e) { // the loop lives on for the next gains
            Engine::Log::Error(std::string("[ForgeHUD] Cannot show the gain log: ") + e.what());
        }
    }
}

void ForgeHUD::FlushLogs() {
    // Cleared before any line is shown, so a gain raised meanwhile can schedule the next flush,
    // and a failed flush does not block later ones.
    _flushScheduled = false;
    // Gains a shown line brings go to the next frame's flush, as before.
    _flushingLog.swap(_pendingLog);
    // EnqueueLog writes to the other list, so this loop's iterators stay valid. Sums are kept in
    // 64 bits and capped at INT_MAX for display.
    for (const auto& [type, sum] : _flushingLog)
        ShowLog(type, static_cast<int>(std::min<long long>(sum, INT_MAX)));
    // Clearing keeps the capacity, which the next swap hands to _pendingLog.
    _flushingLog.clear();
}

void ForgeHUD::ShowLog(Enums::ECurrencyType type, int amount) {
    if (!_logParent) return;
    CurrencyLog& line = GetPooledLog();
    // The newest line goes to the top of the layout, while _logs keeps the oldest at the front.
    line.GetNode().SetAsFirstSibling();
    line.GetNode().SetActive(true);
    _logs.push_back(&line);
    // The line reports back through the callback when it is finished, and ReleaseLog returns it to
    // the pool.
    line.Init(type, amount, _logDuration, _logFadeoutDuration, [this](CurrencyLog& l) { ReleaseLog(l); });
    // Every line beyond the newest _logMaxCount fades now (more than one when many currencies
    // gained in one frame), so no more than that stay for the whole hold.
    const int excess = static_cast<int>(_logs.size()) - _logMaxCount;
    // The oldest are at the front: five lines with a limit of three fade indexes 0 and 1. Fading
    // lines stay in _logs until released, so they still count. An erase during this loop would
    // shift the indexes.
    for (int i = 0; i < excess; ++i) _logs[static_cast<std::size_t>(i)]->FadeNow();
}

CurrencyLog& ForgeHUD::GetPooledLog() {
    // The parent's inactive children are the pool. A new line is built only when none is free, and
    // the child count gives it its number.
    for (const auto& child : _logParent->Children())
        if (!child->ActiveSelf())
            if (auto* line = child->GetComponent<CurrencyLog>()) return *line;
    return CurrencyLog::Build(*_logParent, "Log_" + std::to_string(_logParent->Children().size()));
}

void ForgeHUD::ReleaseLog(CurrencyLog& line) {
    // The node is switched off, not destroyed, which makes it available to GetPooledLog again.
    std::erase(_logs, &line);
    line.GetNode().SetActive(false);
}

} // namespace Brimhold::UI
