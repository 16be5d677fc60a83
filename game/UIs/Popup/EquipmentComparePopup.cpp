/*
 * Compares a candidate item with the one worn in the same slot and lets the player work through
 * the pending forge items one by one. Init loads a pair into _new and _old, and Arrange fits the
 * layout to whether something is worn. Selling or equipping then either calls Init again with the
 * next item or closes the popup, so one popup instance serves a whole series of items. The systems
 * can change while it is open, so a press first checks that the candidate still exists.
 */
#include "UIs/Popup/EquipmentComparePopup.hpp"
#include "Common/Utils/EquipmentEvaluator.hpp"
#include "Common/Utils/ForgeUtil.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "UIs/Element/EquipmentInfo.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Popup/ConfirmPopup.hpp"
#include "UIs/Popup/EquipmentInfoPopup.hpp"
#include "_Tutorial/TutorialAnchor.hpp"
#include "core/Ref.hpp"
#include "scene/Node.hpp"
#include "ui/Label.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

namespace {

// InfoTop is the room above the item blocks for the title and the worn label. The two offsets are
// distances from the centre line: blocks stand at -240 and 240, buttons at -220 and 220, which
// leaves 60 between buttons 380 wide.
constexpr float InfoTop = 270.0f;
constexpr float InfoOffset = 240.0f;
constexpr float ButtonOffset = 220.0f;

// Keeps the vertical position, so Arrange can slide a node sideways without knowing where Build
// put it.
void MoveX(Engine::Node& node, float x) {
    auto* rect = node.GetComponent<Engine::RectTransform>();
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

} // namespace

// Panel height follows from the block height: 270 above it and 280 below for the buttons. The
// blocks come from EquipmentInfoPopup::BuildInfo, so both popups show an item in the same form.
Engine::Node& EquipmentComparePopup::Build(Engine::Node& parent) {
    const Engine::Vec2 infoSize{EquipmentInfoPopup::InfoWidth, EquipmentInfoPopup::InfoHeight};
    auto frame = UIKit::Popup(parent, TypeName, {1000, InfoTop + infoSize.y + 280});
    Engine::UiBuilder ui(*frame.panel);
    auto& popup = frame.root->AddComponent<EquipmentComparePopup>();
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);

    UIKit::Title(ui, "lkey_compare", 40, {800, 150});
    Localizer& worn =
        UIKit::Text(ui, "LBL_Worn", UiRect::At(Anchor::TopCenter, {-InfoOffset, -200}, {infoSize.x, 64}),
                    "lkey_equipped", 42, UIKit::Ink);
    worn.GetNode().GetComponent<Engine::Label>()->SetOutline(0.0f);
    popup._LBL_Worn = &worn.GetNode();
    popup._oldInfo = &EquipmentInfoPopup::BuildInfo(
        ui, "OldInfo", UiRect::At(Anchor::TopCenter, {-InfoOffset, -InfoTop}, infoSize));
    popup._newInfo = &EquipmentInfoPopup::BuildInfo(
        ui, "NewInfo", UiRect::At(Anchor::TopCenter, {InfoOffset, -InfoTop}, infoSize));
    popup._BTN_Sell =
        &UIKit::Button(ui, "BTN_Sell", UiRect::At(Anchor::BottomCenter, {-ButtonOffset, 60}, {380, 150}),
                       "Button_Red", "lkey_sell");
    popup._BTN_Equip =
        &UIKit::Button(ui, "BTN_Equip", UiRect::At(Anchor::BottomCenter, {ButtonOffset, 60}, {380, 150}),
                       "Button_Green", "lkey_equip");
    UI::TutorialAnchor::Attach(popup._BTN_Equip->GetNode(), Enums::ETutorialAnchor::EquipButton);
    return *frame.root;
}

// The buttons are used without a null check, so Build must have set them before this runs.
void EquipmentComparePopup::Awake() {
    UIPopup::Awake();
    _BTN_Sell->OnButtonReleased.Subscribe([this] { TrySell(); });
    _BTN_Equip->OnButtonReleased.Subscribe([this] { Equip(); });
}

// An unknown id yields a null pointer, which the other overload answers by closing.
void EquipmentComparePopup::Init(int instanceId) {
    Init(SystemRegistry::Get<EquipmentSystem>().Get(instanceId));
}

// Whatever is worn is looked up afresh on each call, so the pair is right even just after an
// equip. With no worn id, or an id the inventory does not hold, _old becomes null and the
// candidate stands alone.
void EquipmentComparePopup::Init(std::shared_ptr<const RuntimeEquipmentData> data) {
    if (!data) return ClosePopupUI();
    auto& items = SystemRegistry::Get<EquipmentSystem>();
    int wornId = 0;
    std::shared_ptr<const RuntimeEquipmentData> worn;
    if (SystemRegistry::Get<LoadoutSystem>().TryGet(data->SlotType(), wornId)) worn = items.Get(wornId);
    _old = worn;
    // The move comes after the slot type has been read, because data is empty from here on.
    _new = std::move(data);
    Arrange(_old != nullptr);
    // Each block receives the other item as its reference; the candidate's gets null when nothing
    // is worn.
    if (_old) _oldInfo->SetData(*_old, _new.get());
    _newInfo->SetData(*_new, _old.get());
}

void EquipmentComparePopup::Arrange(bool compared) {
    _oldInfo->GetNode().SetActive(compared);
    _LBL_Worn->SetActive(compared);
    _BTN_Sell->GetNode().SetActive(compared);
    MoveX(_newInfo->GetNode(), compared ? InfoOffset : 0.0f);
    MoveX(_BTN_Equip->GetNode(), compared ? ButtonOffset : 0.0f);
}

// Confirmation is asked only against a worn item and only when EquipmentEvaluator calls for it;
// otherwise the sale goes through at once.
void EquipmentComparePopup::TrySell() {
    if (!_new || CandidateGone()) return;
    if (_old && EquipmentEvaluator::ShouldConfirmSell(*_new, *_old))
        ConfirmSell();
    else
        Sell();
}

void EquipmentComparePopup::ConfirmSell() {
    auto* confirm = SystemRegistry::Get<UISystem>().OpenPopup<ConfirmPopup>();
    if (!confirm) return;
    // The compare screen may be gone by the time the player answers.
    Engine::Ref<EquipmentComparePopup> self(this);
    confirm->Init(
        "lkey_sell", "lkey_sell_confirmation_text", "lkey_sell",
        [self, confirm] {
            confirm->ClosePopupUI();
            if (self) self->Sell();
        },
        "lkey_cancel", [confirm] { confirm->ClosePopupUI(); });
}

// The IsClosing check matters for the delayed answer from ConfirmSell, when this popup may still
// exist but already be on its way out.
void EquipmentComparePopup::Sell() {
    if (IsClosing() || !_new) return;
    ForgeUtil::Sell(_new);
    ShowNextOrClose();
}

void EquipmentComparePopup::ShowNextOrClose() {
    const auto& pending = SystemRegistry::Get<ForgeSystem>().ForgeSlots();
    if (!pending.empty())
        Init(pending.back());
    else
        ClosePopupUI();
}

// More than a query: when the candidate is gone it has already moved the popup on, so a caller
// must stop on true and not touch the old item.
bool EquipmentComparePopup::CandidateGone() {
    if (!_new || SystemRegistry::Get<EquipmentSystem>().Contains(_new->InstanceId())) return false;
    ShowNextOrClose();
    return true;
}

// Suppose item 12 is the candidate and item 7 is worn. After the equip, ChangeSlot gets 12 and 7,
// and Init(7) finds 12 worn, so the two swap sides and another press would swap them back. The
// equip must come first because Init reads the loadout.
void EquipmentComparePopup::Equip() {
    if (!_new || CandidateGone()) return;
    // Local copies keep both items alive, as Init overwrites _new and _old.
    const auto candidate = _new;
    const auto worn = _old;
    SystemRegistry::Get<LoadoutSystem>().Equip(candidate->InstanceId());
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    if (worn) {
        forge.ChangeSlot(candidate->InstanceId(), worn->InstanceId());
        Init(worn);
    } else {
        forge.RemoveSlot(candidate->InstanceId());
        ClosePopupUI();
    }
}

} // namespace Brimhold::UI
