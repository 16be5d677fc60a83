/*
 * Builds a small confirm screen and fills its centred row with one slot per reward. Build leaves
 * the row empty; whoever opens the popup then calls one of the Init overloads, which set the title
 * where one is given and pass each reward to AddSlot. Nothing here changes a currency balance.
 */
#include "UIs/Popup/RewardClaimPopup.hpp"
#include "UIs/Element/CurrencyIcon.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "scene/Node.hpp"
#include "ui/HorizontalLayout.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

Engine::Node& RewardClaimPopup::Build(Engine::Node& parent) {
    auto frame = UIKit::Popup(parent, TypeName, {920, 760});
    Engine::UiBuilder ui(*frame.panel);
    Localizer& title = UIKit::Title(ui, "lkey_reward");
    // The shine is decoration behind the slots, so it is taken out of pointer hits and cannot
    // swallow a tap.
    ui.Image("IMG_Shine", UiRect::At(Anchor::Center, {0, 40}, {620, 620}), UIKit::Common("Shine"),
             Engine::Color{1.0f, 0.9f, 0.6f, 0.35f})
        .GetComponent<Engine::Image>()
        ->SetRaycastTarget(false);
    Engine::Node& content = ui.Empty("content", UiRect::At(Anchor::Center, {0, 30}, {840, 220}));
    auto& layout = content.AddComponent<Engine::HorizontalLayout>();
    layout.SetSpacing(24);
    layout.SetChildAlignment(Engine::LayoutGroup::Alignment::MiddleCenter);
    UIButton& close = UIKit::Button(ui, "BTN_Close", UiRect::At(Anchor::BottomCenter, {0, 70}, {400, 140}),
                                    "Button_Green", "lkey_confirm");
    auto& popup = frame.root->AddComponent<RewardClaimPopup>();
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);
    popup._content = &content;
    popup._LBL_Title = &title;
    popup._BTN_Close = &close;
    return *frame.root;
}

void RewardClaimPopup::Awake() {
    // The base call wires the cover tap and starts the opening; the close button is added on top
    // of that.
    UIPopup::Awake();
    if (_BTN_Close) _closeToken = _BTN_Close->OnButtonReleased.Subscribe([this] { ClosePopupUI(); });
}

void RewardClaimPopup::OnDestroy() {
    // A zero token means Awake never subscribed, so there is nothing to remove.
    if (_BTN_Close && _closeToken) _BTN_Close->OnButtonReleased.Unsubscribe(_closeToken);
    _closeToken = 0;
}

void RewardClaimPopup::SetTitle(const std::string& titleKey) {
    // An empty key keeps the title Build gave, lkey_reward.
    if (!titleKey.empty() && _LBL_Title) _LBL_Title->SetLKey(titleKey);
}

void RewardClaimPopup::Init(const std::vector<Reward>& rewards, const std::string& titleKey) {
    SetTitle(titleKey);
    for (const Reward& reward : rewards) AddSlot(reward);
}

void RewardClaimPopup::Init(const Reward& reward, const std::string& titleKey) {
    SetTitle(titleKey);
    AddSlot(reward);
}

// The index is ignored and the title is left as it stands.
void RewardClaimPopup::Init(const Reward& reward, int) { AddSlot(reward); }

// Appends to what is already shown: a second Init adds slots instead of replacing them, and two
// rewards of the same currency get a slot each. The name counts up from the current size, so the
// first two are Slot_0 and Slot_1.
void RewardClaimPopup::AddSlot(const Reward& reward) {
    if (!_content) return;
    SlotView& slot = SlotView::Build(*_content, "Slot_" + std::to_string(_slots.size()));
    slot.SetIcon(CurrencyIcon::Of(reward.Currency));
    slot.SetInfo(std::to_string(reward.Amount));
    _slots.push_back(&slot);
    slot.PlayAnimation();
}

} // namespace Brimhold::UI
