/*
 * Builds the guide mission banner and keeps it in step with the mission system. Subscribe listens
 * for count changes of the current mission's type, and such a change runs Refresh, which redraws
 * the banner from the table row and the live count. A successful claim pays the reward, saves,
 * then subscribes and refreshes again for whatever mission is current by then. The light sweep is
 * separate: Refresh starts it through StartShine, and Update moves it along frame by frame until
 * it ends.
 */
#include "UIs/Binder/GuideMissionDispatcher.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/GuideMissionTable.hpp"
#include "UIs/Binder/HudBand.hpp"
#include "UIs/Element/CurrencyIcon.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/ShinyProgressBar.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "_Tutorial/TutorialAnchor.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/ShineEffect.hpp"
#include "ui/UiBuilder.hpp"
#include <string>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

namespace {

// Looks the row up afresh on every call, so callers see the mission that is current at that
// moment. The result is null when the table is not there, and callers must test it.
const GuideMissionData* CurrentRow() {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<GuideMissionTable>();
    return table ? table->GetData(SystemRegistry::Get<MissionSystem>().CurGuideMissionIndex()) : nullptr;
}

// Makes an empty, bold, outlined label; Refresh writes the text later.
Engine::Label& TextLabel(Engine::UiBuilder& ui, const std::string& name, const UiRect& rect, float size,
                         Engine::Color color) {
    Engine::Label& label = *ui.Label(name, rect, "", size, color).GetComponent<Engine::Label>();
    label.SetOutline(3.0f, Engine::Color{UIKit::Ink.r, UIKit::Ink.g, UIKit::Ink.b, 0.9f});
    label.SetBold(true);
    return label;
}

} // namespace

GuideMissionDispatcher& GuideMissionDispatcher::Build(Engine::Node& canvas) {
    Engine::Node& root = Engine::UiBuilder(canvas).Empty("GuideMission", HudBand::Of(20, 1336, 1060, 1444));
    Engine::UiBuilder outer(root);
    Parts parts;
    parts.normalSprite = UIKit::Common("PanelDark");
    parts.completeSprite = UIKit::Common("Button_Orange");
    Engine::Node& body = outer.Image("IMG_Body", UiRect::Fill(), parts.normalSprite);
    parts.body = body.GetComponent<Engine::Image>();
    Engine::UiBuilder ui(body);
    Engine::Node& badge = ui.Image("IMG_Index", UiRect::At(Anchor::MiddleLeft, {14, 0}, {84, 84}),
                                   UIKit::Common("Button_Round_Blue"));
    Engine::UiBuilder onBadge = ui.Under(badge);
    parts.index = &TextLabel(onBadge, "LBL_Index", UiRect::Fill(), 40, Engine::Color::White());
    parts.name = &UIKit::Text(ui, "LBL_Name", UiRect::Inset(116, 10, 300, 52), "", 38);
    parts.name->GetNode().GetComponent<Engine::Label>()->SetAlignment(Engine::TextAlign::Left);
    parts.progress = &TextLabel(ui, "LBL_Progress", UiRect::Inset(116, 58, 300, 10), 32, UIKit::Gold);
    parts.progress->SetAlignment(Engine::TextAlign::Left);
    Engine::Node& claim = ui.Image("BTN_Claim", UiRect::At(Anchor::MiddleRight, {-12, 0}, {270, 88}),
                                   UIKit::Common("Button_Green"));
    parts.claim = &claim.AddComponent<UIButton>();
    // Registers the claim button as the target that a tutorial step can point at with GuideButton.
    TutorialAnchor::Attach(claim, Enums::ETutorialAnchor::GuideButton);
    parts.claim->SetBody(claim.GetComponent<Engine::Image>());
    Engine::UiBuilder inClaim = ui.Under(claim);
    Engine::Node& reward = inClaim.Image("IMG_Reward", UiRect::At(Anchor::MiddleLeft, {18, 2}, {66, 66}),
                                         nullptr, Engine::Color::White());
    parts.reward = reward.GetComponent<Engine::Image>();
    parts.reward->SetPreserveAspect(true);
    // The icon lies over the claim button, so it must not catch the taps meant for the button.
    parts.reward->SetRaycastTarget(false);
    parts.rewardAmount =
        &TextLabel(inClaim, "LBL_Reward", UiRect::Inset(90, 8, 16, 12), 40, Engine::Color::White());
    Engine::Node& shine = ui.Empty("FX_Shine", UiRect::Fill());
    parts.shiny = &shine.AddComponent<Engine::ShineEffect>();
    // A rate of 1 is the resting state, the same value that Update leaves behind after a sweep.
    parts.shiny->SetTransitionRate(1.0f);
    root.SetActive(false); // enabled once its fields are set
    auto& dispatcher = root.AddComponent<GuideMissionDispatcher>();
    dispatcher.SetParts(std::move(parts));
    // Enabling runs OnEnable, which fills the labels and the reward icon that were built empty.
    root.SetActive(true);
    return dispatcher;
}

void GuideMissionDispatcher::OnEnable() {
    Subscribe();
    if (_parts.claim) _claimToken = _parts.claim->OnButtonReleased.Subscribe([this] { Claim(); });
    Refresh();
}

void GuideMissionDispatcher::OnDisable() {
    Unsubscribe();
    if (_parts.claim && _claimToken) _parts.claim->OnButtonReleased.Unsubscribe(_claimToken);
    _claimToken = 0;
    // Stops a running sweep. The Refresh in OnEnable starts a new one if the mission is still
    // complete.
    _shining = false;
}

void GuideMissionDispatcher::Subscribe() {
    // Dropping the old subscription first makes repeated calls harmless: there is at most one
    // count handler at a time.
    Unsubscribe();
    const GuideMissionData* row = CurrentRow();
    // Without a current mission nothing is subscribed, and _subscribed stays false.
    if (!row) return;
    // The events are keyed by mission type, so the subscription holds only as long as the current
    // mission has this type.
    _subscribedType = row->MissionType();
    _countToken = SystemRegistry::Get<MissionSystem>().OnGuideCountChanged.Subscribe(
        _subscribedType, [this](int) { Refresh(); });
    _subscribed = true;
}

void GuideMissionDispatcher::Unsubscribe() {
    // The flag, not the token, tells whether there is a subscription to remove.
    if (!_subscribed) return;
    SystemRegistry::Get<MissionSystem>().OnGuideCountChanged.Unsubscribe(_countToken);
    _countToken = {};
    _subscribed = false;
}

void GuideMissionDispatcher::Refresh() {
    const GuideMissionData* row = CurrentRow();
    // Only the body is hidden, not the root that carries this component. The dispatcher therefore
    // stays enabled and can show the body again on a later Refresh.
    if (_parts.body) _parts.body->GetNode().SetActive(row != nullptr);
    if (!row) return;
    auto& missions = SystemRegistry::Get<MissionSystem>();
    const int count = missions.CurGuideMissionCount();
    const int target = row->TargetCount();
    // Reaching the target is enough: with a target of 5, counts of 5 and 7 are both complete, and
    // the text then reads "5 / 5" or "7 / 5".
    const bool complete = count >= target;
    if (_parts.body) _parts.body->SetSprite(complete ? _parts.completeSprite : _parts.normalSprite);
    // This runs on each refresh of a complete mission, so a further count change starts the sweep
    // from the beginning.
    if (complete) StartShine();
    if (_parts.index) _parts.index->SetText(std::to_string(missions.CurGuideMissionIndex()));
    // The target count is passed as an argument for the localized name.
    if (_parts.name) _parts.name->SetLKey(row->Name(), {std::to_string(target)});
    if (_parts.progress) _parts.progress->SetText(std::to_string(count) + " / " + std::to_string(target));
    if (_parts.reward) _parts.reward->SetSprite(CurrencyIcon::Of(row->RewardCurrency()));
    if (_parts.rewardAmount) _parts.rewardAmount->SetText(std::to_string(row->RewardAmount()));
}

void GuideMissionDispatcher::Claim() {
    Reward reward;
    // An unfinished mission raises the guide hint in the mission system; the banner stays as it is.
    if (!SystemRegistry::Get<MissionSystem>().TryCompleteGuideMission(reward)) return;
    // The reward is filled in by the successful completion above, so it must not be credited
    // before that check.
    SystemRegistry::Get<CurrencySystem>().Add(reward.Currency, reward.Amount);
    // Saving comes after the credit, so that the flush covers the completed mission and its reward
    // together.
    SystemRegistry::Get<SaveLoadSystem>().FlushAll();
    // The mission that is current now may have another type, and the old key would miss its count
    // changes.
    Subscribe();
    Refresh();
}

void GuideMissionDispatcher::StartShine() {
    _shining = true;
    // Rate 0 is the start of the sweep; Update raises it from here.
    if (_parts.shiny) _parts.shiny->SetTransitionRate(0.0f);
}

// Moves the sweep on by one step per frame and does nothing while no sweep runs.
void GuideMissionDispatcher::Update(float dt) {
    if (!_shining || !_parts.shiny) return;
    const float rate = _parts.shiny->TransitionRate();
    // The sweep ends at EndRate, shared with ShinyProgressBar. The frame that finds the rate there
    // puts it back to rest and clears the flag.
    if (rate < ShinyProgressBar::EndRate) {
        _parts.shiny->SetTransitionRate(ShinyProgressBar::NextRate(rate, _speed, dt));
        return;
    }
    _parts.shiny->SetTransitionRate(1.0f);
    _shining = false;
}

} // namespace Brimhold::UI
