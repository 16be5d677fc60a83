/*
 * Opens a popup when a skill slot's button is released. Attach puts the component on the slot's
 * node, OnEnable and OnDisable hold the button subscription, and Guide chooses between details and
 * loadout panel from what the slot holds at that moment.
 */
#include "UIs/Binder/SkillGuider.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Popup/LoadoutPopup.hpp"
#include "UIs/Popup/SkillInfoPopup.hpp"
#include "scene/Node.hpp"

namespace Brimhold::UI {

SkillGuider& SkillGuider::Attach(SlotView& slot, int index, bool needNavigate) {
    const bool active = slot.GetNode().ActiveSelf();
    slot.GetNode().SetActive(false); // enabled once its fields are set
    auto& guider = slot.GetNode().AddComponent<SkillGuider>();
    guider.SetParts(index, slot.GetParts().button, needNavigate);
    slot.GetNode().SetActive(active);
    return guider;
}

void SkillGuider::OnEnable() {
    if (_BTN_Body) _clickToken = _BTN_Body->OnButtonReleased.Subscribe([this] { Guide(); });
}

void SkillGuider::OnDisable() {
    // Token 0 stands for no subscription, so a second disable has nothing to remove.
    if (_BTN_Body && _clickToken) _BTN_Body->OnButtonReleased.Unsubscribe(_clickToken);
    _clickToken = 0;
}

void SkillGuider::Guide() {
    int id = -1;
    if (SystemRegistry::Get<LoadoutSystem>().TryGetSkill(_index, id)) {
        if (auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<SkillInfoPopup>()) popup->Init(id);
        // Returns even if the popup did not open, so a filled slot never leads to the panel.
        return;
    }
    if (_needNavigate) LoadoutPopup::Open(LoadoutPopup::ELoadoutPanelType::Skill);
}

} // namespace Brimhold::UI
