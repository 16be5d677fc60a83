/*
 * Turns a button release on a unit slot into navigation. Attach adds the component and gives it
 * the slot's index and button, the click subscription lasts as long as the component is enabled,
 * and Guide asks the loadout for the slotted id on each tap, so no id is cached here.
 */
#include "UIs/Binder/UnitGuider.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Popup/LoadoutPopup.hpp"
#include "UIs/Popup/UnitInfoPopup.hpp"
#include "scene/Node.hpp"

namespace Brimhold::UI {

UnitGuider& UnitGuider::Attach(SlotView& slot, int index, bool needNavigate) {
    const bool active = slot.GetNode().ActiveSelf();
    slot.GetNode().SetActive(false); // enabled once its fields are set
    auto& guider = slot.GetNode().AddComponent<UnitGuider>();
    guider.SetParts(index, slot.GetParts().button, needNavigate);
    // Restores the state found on entry, so a slot that was hidden stays hidden and subscribes
    // when it is first shown.
    slot.GetNode().SetActive(active);
    return guider;
}

void UnitGuider::OnEnable() {
    if (_BTN_Body) _clickToken = _BTN_Body->OnButtonReleased.Subscribe([this] { Guide(); });
}

void UnitGuider::OnDisable() {
    if (_BTN_Body && _clickToken) _BTN_Body->OnButtonReleased.Unsubscribe(_clickToken);
    _clickToken = 0;
}

void UnitGuider::Guide() {
    int id = -1;
    if (SystemRegistry::Get<LoadoutSystem>().TryGetUnit(_index, id)) {
        if (auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<UnitInfoPopup>()) popup->Init(id);
        return;
    }
    // Reached only for an empty slot; without _needNavigate the tap does nothing.
    if (_needNavigate) LoadoutPopup::Open(LoadoutPopup::ELoadoutPanelType::Unit);
}

} // namespace Brimhold::UI
