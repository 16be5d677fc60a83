/*
 * Makes a loadout slot react to taps. Attach adds the guider to an existing slot view and gives it
 * the view's button; while enabled, it passes button releases to Guide, which looks the slot up at
 * tap time.
 */
#include "UIs/Binder/LoadoutSlotGuider.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "UIs/Binder/SkillGuider.hpp"
#include "UIs/Binder/UnitGuider.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Module/UIButton.hpp"
#include "scene/Node.hpp"

namespace Brimhold::UI {

template <class TTraits>
auto LoadoutSlotGuider<TTraits>::Attach(SlotView& slot, int index, bool needNavigate) -> Guider& {
    // The former state is put back afterwards, so a slot that was hidden stays hidden.
    const bool active = slot.GetNode().ActiveSelf();
    slot.GetNode().SetActive(false); // enabled once its fields are set
    auto& guider = slot.GetNode().template AddComponent<Guider>();
    guider.SetParts(index, slot.GetParts().button, needNavigate);
    slot.GetNode().SetActive(active);
    return guider;
}

template <class TTraits>
void LoadoutSlotGuider<TTraits>::OnEnable() {
    if (_BTN_Body) _clickToken = _BTN_Body->OnButtonReleased.Subscribe([this] { Guide(); });
}

template <class TTraits>
void LoadoutSlotGuider<TTraits>::OnDisable() {
    // Without a button there was no subscription to undo.
    if (_BTN_Body && _clickToken) _BTN_Body->OnButtonReleased.Unsubscribe(_clickToken);
    _clickToken = 0;
}

template <class TTraits>
void LoadoutSlotGuider<TTraits>::Guide() {
    int id = -1;
    if (TTraits::TryGetSlotted(SystemRegistry::Get<LoadoutSystem>(), _index, id)) {
        TTraits::OpenInfo(id);
        return;
    }
    // With navigation off, a tap on an empty slot does nothing.
    if (_needNavigate) TTraits::OpenPanel();
}

template class LoadoutSlotGuider<SkillSlotTraits>;
template class LoadoutSlotGuider<UnitSlotTraits>;

} // namespace Brimhold::UI
