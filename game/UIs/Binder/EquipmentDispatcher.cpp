/*
 * Builds the equipment slots of the HUD and keeps them in step with the loadout. Enabling a slot
 * or a change event leads through the Init overloads, from slot type to instance id to item, and
 * ends in the item's look or in the empty look of Clear. The slot type and view must be set before
 * OnEnable runs, because it subscribes under that type. A tap asks the loadout again for the worn
 * item, so no instance id is kept here.
 */
#include "UIs/Binder/EquipmentDispatcher.hpp"
#include "Common/Utils/IconUtil.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "UIs/Binder/HudBand.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Popup/EquipmentInfoPopup.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include "ui/UiBuilder.hpp"
#include <string>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;
using Enums::EEquipmentSlotType;

namespace {

constexpr float SlotSize = 124.0f;
constexpr float SlotPitch = 130.0f;

void BuildColumn(Engine::Node& canvas, const std::string& name, const UiRect& band,
                 const EEquipmentSlotType (&slots)[4]) {
    Engine::Node& column = Engine::UiBuilder(canvas).Empty(name, band);
    Engine::UiBuilder ui(column);
    for (int i = 0; i < 4; ++i) {
        // Half of the 6 pixel gap goes above the first cell: y is -3 for cell 0, -133 for cell 1
        // and -393 for cell 3. Four pitches of 130 fill the 520 pixel height of the band exactly.
        const float y = -(SlotPitch - SlotSize) * 0.5f - SlotPitch * static_cast<float>(i);
        Engine::Node& cell = ui.Empty("Cell_" + std::to_string(i),
                                      UiRect::At(Anchor::TopCenter, {0, y}, {SlotSize, SlotSize}));
        EquipmentDispatcher::Build(cell, slots[i], SlotSize);
    }
}

} // namespace

void EquipmentDispatcher::BuildColumns(Engine::Node& canvas) {
    // Both bands are 170 wide and lie against opposite edges of the 1080 wide reference canvas.
    BuildColumn(canvas, "EquipmentLeft", HudBand::Of(0, 1450, 170, 1970),
                {EEquipmentSlotType::Weapon, EEquipmentSlotType::Helmet, EEquipmentSlotType::Robe,
                 EEquipmentSlotType::Boots});
    BuildColumn(canvas, "EquipmentRight", HudBand::Of(910, 1450, 1080, 1970),
                {EEquipmentSlotType::Gloves, EEquipmentSlotType::Ring, EEquipmentSlotType::Pendant,
                 EEquipmentSlotType::Wing});
}

EquipmentDispatcher& EquipmentDispatcher::Build(Engine::Node& parent, EEquipmentSlotType slot, float size) {
    SlotView& view = SlotView::Build(parent, std::string("Slot_") + std::string(Enums::ToString(slot)), size);
    // Enabled once its fields are set.
    view.GetNode().SetActive(false);
    auto& dispatcher = view.GetNode().AddComponent<EquipmentDispatcher>();
    dispatcher.SetParts(slot, &view);
    view.GetNode().SetActive(true);
    return dispatcher;
}

void EquipmentDispatcher::OnEnable() {
    _slotToken = SystemRegistry::Get<LoadoutSystem>().OnEquipmentSlotChanged.Subscribe(
        _slotType, [this](int instanceId) { Init(instanceId); });
    // The event reports later changes only, so what is worn now has to be read once here.
    Init();
    if (_slot && _slot->GetParts().button)
        _clickToken = _slot->GetParts().button->OnButtonReleased.Subscribe([this] { OpenInfo(); });
}

void EquipmentDispatcher::OnDisable() {
    SystemRegistry::Get<LoadoutSystem>().OnEquipmentSlotChanged.Unsubscribe(_slotToken);
    _slotToken = {};
    // A zero token means that no click handler was added, as when the view has no button.
    if (_slot && _slot->GetParts().button && _clickToken)
        _slot->GetParts().button->OnButtonReleased.Unsubscribe(_clickToken);
    _clickToken = 0;
}

// The id from the loadout is used only when TryGet succeeds; otherwise the slot takes its empty
// look.
void EquipmentDispatcher::Init() {
    int instanceId = -1;
    if (SystemRegistry::Get<LoadoutSystem>().TryGet(_slotType, instanceId))
        Init(instanceId);
    else
        Clear();
}

void EquipmentDispatcher::Init(int instanceId) {
    Init(SystemRegistry::Get<EquipmentSystem>().Get(instanceId));
}

// Last stop of the Init chain. A null item is shown as an empty slot.
void EquipmentDispatcher::Init(const std::shared_ptr<const RuntimeEquipmentData>& item) {
    if (!item) {
        Clear();
        return;
    }
    // The item's own slot type is taken over even without a view, and later lookups and the empty
    // icon go by it.
    _slotType = item->SlotType();
    if (!_slot) return;
    _slot->SetIcon(item->Sprite());
    _slot->SetFrame(IconUtil::GetFrame(item->Rarity()));
    _slot->ToggleEffect(IconUtil::HasEffect(item->Rarity()));
    _slot->SetInfo(IconUtil::GetLevel(item->Level()));
}

void EquipmentDispatcher::Clear() {
    if (!_slot) return;
    // The placeholder icon depends on the slot type, so an empty slot still shows what belongs in
    // it.
    _slot->SetIcon(IconUtil::GetEquipmentIcon(_slotType));
    _slot->SetFrame(IconUtil::GetFrame());
    _slot->ToggleEffect(false);
    _slot->SetInfo("");
}

void EquipmentDispatcher::OpenInfo() {
    if (_slotType == EEquipmentSlotType::Wing) return;
    int instanceId = -1;
    if (!SystemRegistry::Get<LoadoutSystem>().TryGet(_slotType, instanceId)) return;
    // The popup pointer can be null, in which case the tap has no further effect.
    if (auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<EquipmentInfoPopup>())
        popup->Init(instanceId);
}

} // namespace Brimhold::UI
