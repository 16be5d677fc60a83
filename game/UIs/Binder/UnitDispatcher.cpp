/*
 * Builds the HUD row of unit slots and keeps each slot's icon and cooldown cover in step with the
 * loadout. Build wires a slot while its node is off, so OnEnable already finds the index and view.
 * From then on slot-change events drive Refresh, which stores the unit in _unit, and Update reads
 * that unit's skill timer to fill the cover.
 */
#include "UIs/Binder/UnitDispatcher.hpp"
#include "Common/Utils/IconUtil.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/RedDot/RedDotView.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "Models/RuntimeData/RuntimeUnitData.hpp"
#include "UIs/Binder/HudBand.hpp"
#include "UIs/Binder/SkillDispatcher.hpp"
#include "UIs/Binder/UnitGuider.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Module/UIKit.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

namespace {
constexpr float RowSlotSize = 104.0f;
constexpr float RowPitch = 120.0f;
} // namespace

void UnitDispatcher::BuildRow(Engine::Node& canvas) {
    Engine::Node& row = Engine::UiBuilder(canvas).Empty("UnitSlots", HudBand::Of(600, 1975, 1080, 2085));
    Engine::UiBuilder ui(row);
    for (int i = 0; i < LoadoutSystem::UnitSlotCount; ++i) {
        // Centres each slot in its 120-wide pitch: the offset is 60 + 120 * i - 52, so slots start
        // at 8, 128, 248 and leave a gap of 16 between them.
        Engine::Node& cell =
            ui.Empty("Cell_" + std::to_string(i),
                     UiRect::At(Anchor::MiddleLeft, {RowPitch * 0.5f + RowPitch * i - RowSlotSize * 0.5f, 0},
                                {RowSlotSize, RowSlotSize}));
        UnitDispatcher& dispatcher = Build(cell, i, RowSlotSize, false);
        // The guider goes on the same node as the dispatcher, so Build has to come first to supply
        // the slot view.
        UnitGuider::Attach(*dispatcher.Slot(), i, true);
    }
}

UnitDispatcher& UnitDispatcher::Build(Engine::Node& parent, int index, float size, bool updateTimer) {
    SlotView& view = SlotView::Build(parent, "Unit_" + std::to_string(index), size);
    // The effect image is the cooldown cover here.
    if (Engine::Image* cover = view.GetParts().effect) {
        // A plain white sprite takes the tint as its colour; the alpha of 0.62 lets the icon show
        // through the cover.
        cover->SetSprite(UIKit::Common("White"));
        cover->SetColor(Engine::Color{0.05f, 0.03f, 0.1f, 0.62f});
    }
    auto* redDot =
        &RedDotSystem::RedDotView::Create(*view.GetParts().body, LoadoutSystem::UnitRedDotPath(index));
    // Enabled once its fields are set.
    view.GetNode().SetActive(false);
    // On an active node OnEnable would run inside AddComponent, before SetParts, and subscribe
    // with an index that is not yet set.
    auto& dispatcher = view.GetNode().AddComponent<UnitDispatcher>();
    dispatcher.SetParts(index, &view, redDot, updateTimer);
    view.GetNode().SetActive(true);
    return dispatcher;
}

void UnitDispatcher::OnEnable() {
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    // The event is keyed by slot index, so this handler hears only its own slot and is passed the
    // new id.
    _slotToken = loadout.OnUnitSlotChanged.Subscribe(_index, [this](int id) { Refresh(id); });
    if (_redDot) _redDot->SetNodePath(LoadoutSystem::UnitRedDotPath(_index));
    // Events raised while the slot was disabled were missed, so the current id is read once here.
    Refresh();
}

void UnitDispatcher::OnDisable() {
    SystemRegistry::Get<LoadoutSystem>().OnUnitSlotChanged.Unsubscribe(_slotToken);
    _slotToken = {};
}

void UnitDispatcher::Refresh() {
    const auto& units = SystemRegistry::Get<LoadoutSystem>().Units();
    // An index outside the unit list counts as an empty slot, the same -1 that marks one in the
    // list.
    Refresh(_index >= 0 && _index < static_cast<int>(units.size()) ? units[static_cast<std::size_t>(_index)]
                                                                   : -1);
}

void UnitDispatcher::Refresh(int id) {
    if (!_slot) return;
    bool owned = false;
    if (id == -1) {
        _unit.reset();
        _slot->SetIcon(IconUtil::GetUnitIcon());
        _slot->FillEffect(1.0f); // no cover over an empty slot
        _slot->SetInfo("");
    } else {
        std::shared_ptr<const RuntimeUnitData> data;
        owned = SystemRegistry::Get<UnitSystem>().TryGet(id, data);
        _unit = data;
        // An id that UnitSystem does not know falls back to the icon of an empty slot.
        _slot->SetIcon(owned && data ? data->Sprite() : IconUtil::GetUnitIcon());
    }
    _slot->ToggleEffect(_updateTimer);
}

void UnitDispatcher::Update(float) {
    // An empty slot returns here, which leaves the fill of 1 set by Refresh in place.
    if (!_updateTimer || !_unit || !_slot || !_unit->Skill()) return;
    const auto& record = *_unit->Skill();
    // Interval is a callable that may be unset; it then counts as 0.
    const float interval = record.Stat().Interval ? record.Stat().Interval() : 0.0f;
    const float timer = record.Timer;
    // Units show the cover only; their seconds are not written.
    _slot->FillEffect(SkillDispatcher::CooldownRatio(interval, timer));
}

} // namespace Brimhold::UI
