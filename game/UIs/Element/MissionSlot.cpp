/*
 * Shows one daily mission as a row and pays out its reward. Build lays out the nodes, then Init
 * binds a mission id, subscribes to count changes for its type and draws the first state. After
 * that Refresh redraws from the table and the mission system, whether a count changed, the row was
 * enabled again or a claim went through. The row keeps no count or claimed flag of its own. The
 * subscriptions follow the enabled state, and Claim runs from the button's release event.
 */
#include "UIs/Element/MissionSlot.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/RedDot/RedDotView.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/DailyMissionTable.hpp"
#include "UIs/Element/CurrencyIcon.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Module/UIProgressBar.hpp"
#include "UIs/Popup/RewardClaimPopup.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold::UI {

namespace {
// Returns null both when the table is absent and when it has no such id, so callers need a single
// test.
const DailyMissionData* Row(int id) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<DailyMissionTable>();
    return table ? table->GetData(id) : nullptr;
}
void Show(Engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
} // namespace

namespace {

using Engine::Anchor;
using Engine::UiRect;

constexpr Engine::Vec2 BarSize{420, 40};

UIProgressBar& Bar(Engine::UiBuilder& ui) {
    Engine::Node& root = ui.Empty("OBJ_Progress", UiRect::At(Anchor::BottomLeft, {200, 40}, BarSize));
    // The bar is kept inactive until SetParts has run, so the component is not enabled without its
    // images and label.
    root.SetActive(false);
    Engine::UiBuilder in = ui.Under(root);
    const UiRect inside = UiRect::At(Anchor::MiddleLeft, {}, BarSize);
    Engine::Node& back = in.Image("IMG_Background", inside, UIKit::Common("Bar_Back"));
    Engine::Node& fill = in.Image("IMG_Fill", inside, UIKit::Common("Bar_Fill_Green"));
    Engine::Node& text = in.Label("LBL_Progress", UiRect::Fill(), "", 30, Engine::Color::White());
    text.GetComponent<Engine::Label>()->SetBold(true);
    auto& bar = root.AddComponent<UIProgressBar>();
    bar.SetParts(back.GetComponent<Engine::Image>(), fill.GetComponent<Engine::Image>(),
                 text.GetComponent<Engine::Label>());
    root.SetActive(true);
    return bar;
}

} // namespace

MissionSlot& MissionSlot::Build(Engine::Node& parent, const std::string& name) {
    Engine::UiBuilder outer(parent);
    Engine::Node& root = outer.Empty(name, UiRect::At(Anchor::TopCenter, {}, {Width, Height}));
    // Inactive while it is built: OnEnable reads _parts.body to hook the claim button, so the
    // parts have to be in place first.
    root.SetActive(false);
    Engine::UiBuilder ui(root);
    Parts parts;
    parts.normal = UIKit::Common("PanelDark");
    parts.completeSprite = UIKit::Common("Panel");
    Engine::Node& background = ui.Image("IMG_Background", UiRect::Fill(), parts.normal);
    parts.background = background.GetComponent<Engine::Image>();
    Engine::UiBuilder in = ui.Under(background);
    parts.slot = &SlotView::Build(background, "Slot", 150);
    // SlotView::Build centres the slot in its parent; this moves it to the row's left edge.
    UiRect::At(Anchor::MiddleLeft, {24, 0}, {150, 150})
        .ApplyTo(*parts.slot->GetNode().GetComponent<Engine::RectTransform>());
    parts.label = &UIKit::Text(in, "LBL_Label", UiRect::At(Anchor::TopLeft, {200, -22}, {430, 70}), "", 40);
    parts.label->GetNode().GetComponent<Engine::Label>()->SetAlignment(Engine::TextAlign::Left);
    parts.line = &in.Image("OBJ_Line", UiRect::At(Anchor::TopLeft, {200, -100}, {420, 4}),
                           Engine::Color{1.0f, 0.9f, 0.7f, 0.35f});
    parts.progress = &Bar(in);
    Localizer& complete = UIKit::Text(in, "LBL_Complete", UiRect::At(Anchor::BottomLeft, {200, 30}, BarSize),
                                      "lkey_complete", 40, UIKit::Gold);
    parts.complete = &complete.GetNode();
    parts.body = &UIKit::Button(in, "BTN_Body", UiRect::At(Anchor::MiddleRight, {-24, 0}, {190, 120}),
                                "Button_Green", "lkey_claim");
    // The dim covers the whole background and carries the claimed text, so showing or hiding this
    // one node switches both.
    Engine::Node& dim = in.Image("OBJ_Dim", UiRect::Fill(), Engine::Color{0.02f, 0.02f, 0.06f, 0.6f});
    Engine::UiBuilder onDim = ui.Under(dim);
    UIKit::Text(onDim, "LBL_Claimed", UiRect::At(Anchor::MiddleRight, {-24, 0}, {190, 120}), "lkey_claimed",
                44, Engine::Color::White());
    parts.dim = &dim;
    auto& view = root.AddComponent<MissionSlot>();
    view.SetParts(std::move(parts));
    // If this enables the row before Init, OnEnable hooks the button but neither subscribes nor
    // refreshes, because _initialized is still false.
    root.SetActive(true);
    return view;
}

void MissionSlot::Init(int missionId) {
    _missionId = missionId;
    // The type is stored because Subscribe uses it as the event key; without a row it keeps its
    // earlier value.
    if (const auto* row = Row(missionId)) _missionType = row->MissionType();
    _initialized = true;
    // Build supplies no red dot, so this applies to rows whose parts were set with one.
    if (_parts.redDot) _parts.redDot->SetNodePath(MissionSystem::DailyRedDotPath(missionId));
    Subscribe();
    Refresh(false);
}

void MissionSlot::Subscribe() {
    // Init and OnEnable both call this, in either order. The flag keeps a count change from
    // refreshing the row twice, and nothing is subscribed before the mission type has been read.
    if (_subscribed || !_initialized) return;
    _subscribed = true;
    // The delivered value is ignored, since Refresh reads the count again from the mission system.
    _countToken = SystemRegistry::Get<MissionSystem>().OnDailyCountChanged.Subscribe(
        _missionType, [this](int) { Refresh(true); });
}

void MissionSlot::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    SystemRegistry::Get<MissionSystem>().OnDailyCountChanged.Unsubscribe(_countToken);
}

void MissionSlot::OnEnable() {
    Subscribe();
    if (_parts.body) _claimToken = _parts.body->OnButtonReleased.Subscribe([this] { Claim(); });
    // Count changes were not heard while the row was disabled, so it catches up here, setting the
    // bar directly instead of animating.
    if (_initialized) Refresh(false);
}

void MissionSlot::OnDisable() {
    Unsubscribe();
    if (_parts.body && _claimToken) _parts.body->OnButtonReleased.Unsubscribe(_claimToken);
    // Zero means no claim subscription is held, which makes a second OnDisable harmless for the
    // button.
    _claimToken = 0;
}

void MissionSlot::Refresh(bool animate) {
    const auto* row = Row(_missionId);
    if (!row) {
        // Build puts the row's visible content under the background, so hiding that node blanks
        // the row while the root stays active.
        if (_parts.background) _parts.background->GetNode().SetActive(false);
        return;
    }
    auto& missions = SystemRegistry::Get<MissionSystem>();
    const int count = missions.GetDailyCount(row->MissionType());
    const bool claimed = missions.IsDailyClaimed(_missionId);
    const int target = row->TargetCount();
    // Reaching the target is enough: with a target of 3, a count of 2 is open, while 3 and 4 are
    // both done.
    const bool done = count >= target;
    if (_parts.background) {
        _parts.background->SetSprite(done ? _parts.completeSprite : _parts.normal);
        _parts.background->SetColor(Engine::Color::White());
    }
    // There are three states: open shows the line and the bar's text, done shows the complete text
    // and enables the button, and claimed keeps the complete text but adds the dim and disables
    // the button again.
    if (_parts.body) _parts.body->SetInteractable(done && !claimed);
    Show(_parts.dim, claimed);
    Show(_parts.complete, done);
    Show(_parts.line, !done);
    if (_parts.progress) _parts.progress->ToggleText(!done);
    if (_parts.label) _parts.label->SetLKey(row->Name(), {std::to_string(target)});
    if (_parts.progress) {
        // SetValue moves the bar within the range it already has, so a Refresh(false) must have
        // set the target first. MissionSlot::Init does that: for 1 of 3 it calls Init(3, 1), and a
        // later count of 2 just calls SetValue(2).
        if (animate) {
            _parts.progress->SetValue(static_cast<float>(count));
        } else {
            _parts.progress->Init(static_cast<float>(target), static_cast<float>(count));
        }
    }
    if (_parts.slot) {
        _parts.slot->SetIcon(CurrencyIcon::Of(row->RewardCurrency()));
        _parts.slot->SetInfo(std::to_string(row->RewardAmount()));
    }
}

void MissionSlot::Claim() {
    Reward reward;
    // The mission system decides whether the claim is valid and fills in the reward; on refusal
    // nothing is credited, saved or shown.
    if (!SystemRegistry::Get<MissionSystem>().TryCompleteDailyMission(_missionId, reward)) return;
    SystemRegistry::Get<CurrencySystem>().Add(reward.Currency, reward.Amount);
    // Flushing after the credit lets the same write include the new balance. The popup comes last,
    // so the reward does not depend on it opening.
    SystemRegistry::Get<SaveLoadSystem>().FlushAll();
    Refresh(true);
    if (auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<RewardClaimPopup>())
        popup->Init(reward, std::string());
}

} // namespace Brimhold::UI
