/*
 * Builds the stage band with its buttons and result banner, and keeps it in step with the stage,
 * mission and offline systems. Build gathers the widgets in a Parts struct while the root is
 * inactive; activation then runs Awake, which binds the buttons, subscribes to the systems and
 * shows a waiting dungeon result. The HUD also drives the stage: when a wave ends, HandleWaveEnded
 * marks the stage as loading and plays the banner, and WaveEndAsync moves the stage on halfway
 * through it. Parts are tested for null before use, so a missing widget disables just its own
 * feature.
 */
#include "UIs/Scene/StageHUD.hpp"
#include "Common/Utils/TweenUtil.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/OfflineSystem.hpp"
#include "Core/@System/RedDot/RedDotView.hpp"
#include "Core/@System/RewardedAdSystem.hpp"
#include "Core/@System/StageSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/Table/Data/StageData.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Popup/DailyMissionPopup.hpp"
#include "UIs/Popup/MenuPopup.hpp"
#include "UIs/Popup/OfflineRewardPopup.hpp"
#include "UIs/Popup/ProfilePopup.hpp"
#include "UIs/Popup/RewardClaimPopup.hpp"
#include "UIs/Scene/HudButton.hpp"
#include "UIs/Scene/StageProgressBar.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "anim/Animator.hpp"
#include "core/Ref.hpp"
#include "scene/Node.hpp"
#include "task/Await.hpp"
#include "ui/CanvasGroup.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"
#include "ui/UiTweens.hpp"
#include <algorithm>
#include <cmath>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

// Static, so it outlives the HUD: a HUD built again on a later visit to the scene finds it already
// false.
bool StageHUD::_firstEntry = true;

namespace {

// The same value as InGameHUD::TopBarHeight, which puts the band directly under the top bar. With
// its height of 250 it covers 130 to 380 from the screen's top.
constexpr float BandTop = 130.0f;
constexpr float BandHeight = 250.0f;
// The banner hangs over the field's centre, well below the band.
constexpr float BannerCentreFromTop = 855.0f;
constexpr float BannerHeight = 300.0f;

std::string Number(int value) { return std::to_string(value); }

// The banner pops in, holds and fades out over its state; between banners it is hidden.
void PoseBanner(Engine::Node& banner, Engine::CanvasGroup& fade, const std::string& state, float t) {
    const bool shown = state != StageHUD::IdleState && t < 1.0f;
    if (!shown) {
        banner.SetLocalScale({0.0f, 0.0f});
        return;
    }
    float scale = 1.0f;
    if (t < 0.08f)
        scale = 1.15f * (t / 0.08f);
    else if (t < 0.14f)
        scale = 1.15f - 0.15f * ((t - 0.08f) / 0.06f);
    const float alpha = t > 0.85f ? std::max(0.0f, 1.0f - (t - 0.85f) / 0.15f) : 1.0f;
    banner.SetLocalScale({scale, scale});
    fade.SetAlpha(alpha);
}

Engine::Animator& BuildBanner(Engine::UiBuilder& ui, StageHUD::Parts& parts) {
    // The offset turns a screen position into one relative to the band: 855 - 130 - 150 = 575
    // below the band's top. The banner then spans 705 to 1005 from the screen's top with its
    // centre at 855, outside its parent's own rectangle.
    Engine::Node& node = ui.Empty(
        "OBJ_Anim", UiRect::At(Anchor::TopCenter, {0, -(BannerCentreFromTop - BandTop - BannerHeight * 0.5f)},
                               {940, BannerHeight}));
    Engine::UiBuilder inside = ui.Under(node);
    Engine::Node& banner = inside.Empty("RECT_Banner", UiRect::Fill());
    auto& fade = banner.AddComponent<Engine::CanvasGroup>();
    fade.SetBlocksRaycasts(false); // the field and the HUD stay tappable under the banner
    Engine::UiBuilder onBanner = inside.Under(banner);
    Engine::Node& artNode =
        onBanner.Image("IMG_Banner", UiRect::Fill(), UIKit::Sprite("Sprites/UIs/Hud/Banner_Clear"));
    auto& art = *artNode.GetComponent<Engine::Image>();
    art.SetRaycastTarget(false);
    art.SetSliced(false);
    parts.animTitle = &UIKit::Text(onBanner, "LBL_AnimTitle", UiRect::Inset(140, 44, 140, 150), "lkey_clear",
                                   72, Engine::Color::White());
    parts.animTitle->GetNode().GetComponent<Engine::Label>()->SetBold(true);
    parts.animStage =
        &UIKit::Text(onBanner, "LBL_AnimStage", UiRect::Inset(140, 150, 140, 60), "", 60, UIKit::Gold);
    parts.animStage->GetNode().GetComponent<Engine::Label>()->SetBold(true);

    // The animator sits on the outer node and poses the banner inside it, so scaling the banner to
    // zero does not touch the animator's own node.
    auto& anim = node.AddComponent<Engine::Animator>();
    // Idle loops; the three banner states play once and fall back to it.
    anim.AddState({StageHUD::IdleState, 1.0f, true, ""});
    anim.AddState({StageHUD::ClearTrigger, StageHUD::ClearLength, false, StageHUD::IdleState});
    anim.AddState({StageHUD::FailTrigger, StageHUD::FailLength, false, StageHUD::IdleState});
    anim.AddState({StageHUD::DungeonFailTrigger, StageHUD::DungeonFailLength, false, StageHUD::IdleState});
    // Each trigger has the same name as the state it enters, so one constant serves both
    // SetTrigger and the state test in the pose callback. The "*" source lets a result start
    // whatever state is current.
    for (const char* trigger : {StageHUD::ClearTrigger, StageHUD::FailTrigger, StageHUD::DungeonFailTrigger})
        anim.AddTriggerTransition("*", trigger, trigger);
    anim.Play(StageHUD::IdleState);
    Engine::Ref<Engine::Node> bannerRef(&banner);
    Engine::Ref<Engine::Image> artRef(&art);
    Engine::Ref<Engine::CanvasGroup> fadeRef(&fade);
    auto clear = UIKit::Sprite("Sprites/UIs/Hud/Banner_Clear");
    auto fail = UIKit::Sprite("Sprites/UIs/Hud/Banner_Fail");
    // The callback holds weak references, because a pose may be asked for while the nodes are
    // being torn down; if one is gone, the pose is skipped.
    anim.SetPoseCallback([bannerRef, artRef, fadeRef, clear, fail](const std::string& state, float t) {
        Engine::Node* b = bannerRef.Get();
        Engine::Image* a = artRef.Get();
        Engine::CanvasGroup* f = fadeRef.Get();
        if (!b || !a || !f) return;
        // Both kinds of failure share the fail picture. In Idle the sprite is left as it was,
        // since the banner is hidden then.
        if (state != StageHUD::IdleState) a->SetSprite(state == StageHUD::ClearTrigger ? clear : fail);
        PoseBanner(*b, *f, state, t);
    });
    // Hides the banner at once, without waiting for the first pose.
    banner.SetLocalScale({0.0f, 0.0f});
    return anim;
}

} // namespace

// The menu and profile buttons come from outside this band and may be null, in which case their
// actions are not bound.
StageHUD& StageHUD::Build(Engine::Node& parent, UIButton* menu, UIButton* profile) {
    Engine::Node& root = Engine::UiBuilder(parent).Empty(
        "StageHUD", UiRect::At(Anchor::TopStretch, {0, -BandTop}, {0, BandHeight}));
    // Built inactive: the creation callback runs once every field is set.
    root.SetActive(false);
    Engine::UiBuilder ui(root);
    Parts parts;
    parts.menu = menu;
    parts.profile = profile;
    parts.stageName =
        &UIKit::Text(ui, "LBL_StageName", UiRect::At(Anchor::TopCenter, {0, -8}, {560, 52}), "", 40);
    parts.stage = &UIKit::Text(ui, "LBL_Stage", UiRect::At(Anchor::TopCenter, {0, -58}, {400, 70}), "", 60,
                               UIKit::Gold);
    parts.stage->GetNode().GetComponent<Engine::Label>()->SetBold(true);
    Engine::Node& track = ui.Empty("StageProgressBar", UiRect::At(Anchor::TopCenter, {0, -150}, {420, 34}));
    StageProgressBar::Build(track, 420, 34);
    parts.remain =
        &UIKit::Text(ui, "LBL_Remain", UiRect::At(Anchor::TopCenter, {0, -196}, {400, 44}), "", 32);

    const Engine::Vec2 button{128, 128};
    // Buttons of 128 start 24 and 156 from the screen's edge, which leaves a gap of 4 between
    // neighbours (24 + 128 = 152). The right side mirrors the left.
    auto mission = HudButton::Build(ui, "BTN_Mission", UiRect::At(Anchor::TopLeft, {24, -18}, button),
                                    "Sprites/UIs/Hud/Mission", "lkey_mission");
    auto reward = HudButton::Build(ui, "BTN_Reward", UiRect::At(Anchor::TopLeft, {156, -18}, button),
                                   "Sprites/UIs/Hud/IdleChest", "lkey_idle_reward", "Button_Round");
    auto speed = HudButton::Build(ui, "BTN_Speed", UiRect::At(Anchor::TopRight, {-24, -18}, button),
                                  "Sprites/UIs/Hud/Speed_1", "lkey_speed");
    auto boss = HudButton::Build(ui, "BTN_Boss", UiRect::At(Anchor::TopRight, {-156, -18}, button),
                                 "Sprites/UIs/Hud/BossSkip", "lkey_skip_to_boss", "Button_Red");
    // The badge is a child of the boss button, so it disappears together with it. It overhangs the
    // top left corner by 14, and its raycasts are off so that a tap on it reaches the button.
    Engine::Node& retry =
        ui.Under(boss.button->GetNode())
            .Image("OBJ_RetryBoss", UiRect::At(Anchor::TopLeft, {-14, 14}, {48, 48}), UIKit::Common("Badge"));
    retry.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    Engine::UiBuilder onRetry = ui.Under(retry);
    onRetry.Label("LBL_Mark", UiRect::Fill(), "!", 34).GetComponent<Engine::Label>()->SetBold(true);
    RedDotSystem::RedDotView::Create(mission.button->GetNode(), "Root/Mission");
    parts.mission = mission.button;
    parts.reward = reward.button;
    parts.speed = speed.button;
    parts.speedIcon = speed.icon;
    parts.boss = boss.button;
    parts.retryBoss = &retry;
    parts.anim = &BuildBanner(ui, parts);

    auto& hud = root.AddComponent<StageHUD>();
    // Must come before the activation below: Awake reads the parts, and a part that is null at
    // that time is passed over without a message.
    hud.SetParts(parts);
    root.SetActive(true);
    return hud;
}

void StageHUD::Awake() {
    BindButtons();
    Subscribe();
    ShowDungeonResult();
}

// The handlers keep a reference to the UI system, so it has to outlive the buttons. Only the speed
// and boss handlers capture the HUD, and those two buttons are its own children; the menu and
// profile buttons from outside do not hold it.
void StageHUD::BindButtons() {
    auto& ui = SystemRegistry::Get<UISystem>();
    const auto bind = [](UIButton* button, std::function<void()> action) {
        if (button) button->OnButtonReleased.Subscribe(std::move(action));
    };
    bind(_parts.speed, [this] { ChangeSpeed(); });
    bind(_parts.menu, [&ui] { ui.OpenPopup<MenuPopup>(); });
    bind(_parts.reward, [&ui] { ui.OpenPopup<OfflineRewardPopup>(); });
    bind(_parts.mission, [&ui] { ui.OpenPopup<DailyMissionPopup>(); });
    bind(_parts.profile, [&ui] { ui.OpenPopup<ProfilePopup>(); });
    bind(_parts.boss, [this] { SkipToBoss(); });
}

// Events tell of later changes only, so each subscription is paired with a refresh from the
// current state; otherwise a HUD built in the middle of a stage would stay blank until the next
// event. The scoped subscriptions are kept in _subscriptions until OnDestroy.
void StageHUD::Subscribe() {
    auto& stage = SystemRegistry::Get<StageSystem>();
    _subscriptions.push_back(stage.OnWaveStarted.SubscribeScoped([this] { RefreshLabels(); }));
    RefreshLabels();
    _subscriptions.push_back(stage.OnPhaseStarted.SubscribeScoped([this] { RefreshBossButton(); }));
    RefreshBossButton();
    // Set once here and cleared by SkipToBoss, with no event behind it: the badge marks a boss
    // skip that has not been used yet.
    if (_parts.retryBoss) _parts.retryBoss->SetActive(!stage.BossSkipUsed());
    _subscriptions.push_back(stage.OnWaveEnded.SubscribeScoped(
        [this](int wave, bool success) { HandleWaveEnded(wave, success); }));
    _subscriptions.push_back(stage.OnSpeedChanged.SubscribeScoped([this](float v) { RefreshSpeedIcon(v); }));
    RefreshSpeedIcon(stage.Speed());

    _subscriptions.push_back(SystemRegistry::Get<MissionSystem>().OnGuideMissionHint.SubscribeScoped(
        [this](Enums::EMissionType type) { HandleGuideHint(type); }));
    auto& offline = SystemRegistry::Get<OfflineSystem>();
    _subscriptions.push_back(offline.OnClaimable.SubscribeScoped([this] { SetReward(true); }));
    _subscriptions.push_back(offline.OnClaimed.SubscribeScoped([this](std::int64_t) { SetReward(false); }));
    SetReward(offline.IsClaimable());
}

void StageHUD::ShowDungeonResult() {
    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    std::vector<Reward> rewards;
    // Rewards come first. The pending failure is asked for only when there are none, so a single
    // call shows either the popup or the banner.
    if (dungeons.TryConsumePendingRewards(rewards)) {
        if (auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<RewardClaimPopup>())
            popup->Init(rewards, "");
    } else if (dungeons.TryConsumePendingFail()) {
        // Sets just the title; the banner's stage line keeps the empty text it was built with, as
        // no wave has ended yet.
        PlayBanner(DungeonFailTrigger, "lkey_dungeon_fail");
    }
}

void StageHUD::OnEnable() {
    if (!_firstEntry) return;
    // Cleared before the claimable test, so the first entry uses up the chance even with nothing
    // to claim. Later the reward button is the way to the popup.
    _firstEntry = false;
    if (SystemRegistry::Get<OfflineSystem>().IsClaimable())
        SystemRegistry::Get<UISystem>().OpenPopup<OfflineRewardPopup>();
}

void StageHUD::OnDestroy() {
    // The tween scales the profile button, which was handed in from outside and may outlast the
    // HUD, so it is stopped explicitly.
    if (_profileTween) _profileTween->Kill();
    _profileTween.reset();
    // Drops the event handlers that captured this HUD, so the systems stop calling into it.
    _subscriptions.clear();
}

void StageHUD::RefreshLabels() {
    const auto& stage = SystemRegistry::Get<StageSystem>();
    // With no current stage the name is given an empty key.
    if (_parts.stageName) _parts.stageName->SetLKey(stage.Stage() ? stage.Stage()->Name() : "");
    if (_parts.stage)
        _parts.stage->SetLKey("lkey_stage_wave", {Number(stage.Level()), Number(stage.WaveIndex())});
}

void StageHUD::RefreshBossButton() {
    if (_parts.boss) _parts.boss->GetNode().SetActive(SystemRegistry::Get<StageSystem>().CanSkipToBoss());
}

void StageHUD::RefreshSpeedIcon(float speed) {
    if (_parts.speedIcon)
        _parts.speedIcon->SetSprite(
            UIKit::Sprite(speed > 1.0f ? "Sprites/UIs/Hud/Speed_2" : "Sprites/UIs/Hud/Speed_1"));
}

void StageHUD::SetReward(bool shown) {
    if (_parts.reward) _parts.reward->GetNode().SetActive(shown);
}

void StageHUD::SkipToBoss() {
    SystemRegistry::Get<StageSystem>().SkipToBoss();
    // Hides only the badge. The button itself is updated by RefreshBossButton when the next phase
    // starts.
    if (_parts.retryBoss) _parts.retryBoss->SetActive(false);
}

void StageHUD::HandleGuideHint(Enums::EMissionType type) {
    // Only the combat power hint concerns this HUD, and it points at the profile button.
    if (type != Enums::EMissionType::CombatPower || !_parts.profile) return;
    Engine::Node& node = _parts.profile->GetNode();
    if (!node.ActiveInHierarchy()) return;
    // An earlier pulse may be cut off halfway, so the new one starts from the normal size.
    node.SetLocalScale({1.0f, 1.0f});
    auto sequence = TweenUtil::Restart(_profileTween, *this);
    sequence->SetUnscaled(true);
    // Two pulses of 0.1 + 0.12 + 0.1 seconds take 0.64 seconds together, in unscaled time. The
    // last step of each returns to 1, so the button ends at its normal size.
    for (int pulse = 0; pulse < 2; ++pulse) {
        sequence->Append(Engine::UiTweens::ScaleTo(node, 0.85f, 0.1f));
        sequence->Append(Engine::UiTweens::ScaleTo(node, 1.15f, 0.12f));
        sequence->Append(Engine::UiTweens::ScaleTo(node, 1.0f, 0.1f));
    }
}

void StageHUD::PlayBanner(const char* trigger, const std::string& titleKey) {
    if (_parts.animTitle) _parts.animTitle->SetLKey(titleKey);
    if (_parts.anim) _parts.anim->SetTrigger(trigger);
}

void StageHUD::HandleWaveEnded(int /*wave*/, bool success) {
    auto& stage = SystemRegistry::Get<StageSystem>();
    // Set before the banner starts, as the stage is moved on only later, from WaveEndAsync.
    stage.SetLoading(true);
    PlayBanner(success ? ClearTrigger : FailTrigger, success ? "lkey_clear" : "lkey_fail");
    if (_parts.animStage) {
        // The line names the wave that comes next after a success and the wave just lost after a
        // failure. At level 4, wave 2, a clear shows 4 and 3, or 5 and 1 if that was the last
        // wave, while a failure shows 4 and 2. It has to be worked out here, before WaveEndAsync
        // changes the stage's own numbers.
        if (!success)
            _parts.animStage->SetLKey("lkey_stage_wave", {Number(stage.Level()), Number(stage.WaveIndex())});
        else if (stage.IsLastWave())
            _parts.animStage->SetLKey("lkey_stage_wave", {Number(stage.Level() + 1), "1"});
        else
            _parts.animStage->SetLKey("lkey_stage_wave",
                                      {Number(stage.Level()), Number(stage.WaveIndex() + 1)});
    }
    WaveEndAsync(success, DestroyToken()).Forget();
}

Engine::Task<void> StageHUD::WaveEndAsync(bool success, Engine::CancellationToken token) {
    try {
        // One frame first, so that the animator has entered the banner's state.
        co_await Engine::NextFrame(token);
        // Read before that frame, this would still be Idle's length of 1 and give a wait of 0.5
        // seconds whatever the banner. Without an animator the length is 0 and the stage moves on
        // with no real pause.
        const float length = _parts.anim ? _parts.anim->CurrentStateLength() : 0.0f;
        // Half the length falls in the banner's steady part, at full scale and alpha, so the stage
        // changes while the result is still on screen.
        co_await Engine::Delay(length * 0.5, Engine::Clock::Scaled, token);
    } catch (const Engine::OperationCanceledException&) {
        co_return; // the HUD went with its scene: the stage loop waits for the next one
    }
    // Covers a cancellation that did not arrive as an exception; a HUD that is gone must not move
    // the stage.
    if (token.IsCancellationRequested()) co_return;
    auto& stage = SystemRegistry::Get<StageSystem>();
    if (success)
        stage.ProceedAfterClear();
    else
        stage.RetreatWave();
}

void StageHUD::ChangeSpeed() {
    auto& stage = SystemRegistry::Get<StageSystem>();
    // Going back to normal speed is immediate, while speeding up goes through the rewarded ad. The
    // icon is not touched here: it follows OnSpeedChanged, so it stays as it is if the ad earns
    // nothing.
    if (stage.Speed() > 1.0f) {
        stage.SetSpeed(1.0f);
        return;
    }
    SpeedAdAsync().Forget();
}

// Captures nothing of the HUD: it may be gone when the ad ends, and the speed is the stage's.
Engine::Task<void> StageHUD::SpeedAdAsync() {
    // Takes no cancellation token, so the reward still arrives if the scene changes during the ad.
    // Systems are fetched from the registry again after the wait and no member is used.
    const bool earned = co_await SystemRegistry::Get<RewardedAdSystem>().ShowRewardedAdAsync(SpeedPlacement);
    if (earned) {
        SystemRegistry::Get<StageSystem>().SetSpeed(2.0f);
        co_return;
    }
    if (auto* toast = SystemRegistry::Get<UISystem>().ShowToast<ToastBase>()) toast->SetText(AdFailedKey);
}

} // namespace Brimhold::UI
