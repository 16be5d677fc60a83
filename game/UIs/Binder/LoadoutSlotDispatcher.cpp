/*
 * Implements the loadout slot shared by the skill and unit collections, with the differences
 * supplied by TTraits. Enabling a slot subscribes to its index in the loadout and loads the
 * current entry; later changes arrive as ids in Refresh(int). That method stores the entry's
 * runtime data, which Update reads each frame to draw the cooldown. Parts must be set before the
 * node is enabled, since the subscription uses the index.
 */
#include "UIs/Binder/LoadoutSlotDispatcher.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/RedDot/RedDotView.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Models/RuntimeData/RuntimeSkillData.hpp"
#include "Models/RuntimeData/RuntimeUnitData.hpp"
#include "UIs/Binder/SkillDispatcher.hpp"
#include "UIs/Binder/SkillGuider.hpp"
#include "UIs/Binder/UnitDispatcher.hpp"
#include "UIs/Binder/UnitGuider.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Module/UIKit.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"
#include "ui/UiBuilder.hpp"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

namespace {
constexpr float RowSlotSize = 104.0f;
constexpr float RowPitch = 120.0f;
} // namespace

template <class TTraits>
float LoadoutSlotDispatcher<TTraits>::CooldownRatio(float interval, float timer) {
    // The negated test also catches NaN, so the division below always has a positive divisor. An
    // interval of 4 with a timer at 1 gives 0.25, and a timer at 5 is clamped to 1.
    if (!(interval > 0.0f)) return 0.0f;
    return std::clamp(timer / interval, 0.0f, 1.0f);
}

template <class TTraits>
std::string LoadoutSlotDispatcher<TTraits>::SecondsLeft(float interval, float timer) {
    if (!(timer <= interval)) return "";
    char text[32];
    // Rounding first matters for halves, which printf alone would usually round to even: 2.5
    // seconds left gives "3", not "2".
    std::snprintf(text, sizeof text, "%.0f", std::round(static_cast<double>(interval - timer)));
    return text;
}

template <class TTraits>
void LoadoutSlotDispatcher<TTraits>::BuildRow(Engine::Node& canvas) {
    Engine::Node& row = Engine::UiBuilder(canvas).Empty(TTraits::RowName, TTraits::RowRect);
    Engine::UiBuilder ui(row);
    for (int i = 0; i < TTraits::SlotCount; ++i) {
        // Each slot is centred in its pitch: the left edge is 60 - 52 = 8 for cell 0 and 128 for
        // cell 1, which leaves 16 pixels between slots.
        Engine::Node& cell =
            ui.Empty("Cell_" + std::to_string(i),
                     UiRect::At(Anchor::MiddleLeft, {RowPitch * 0.5f + RowPitch * i - RowSlotSize * 0.5f, 0},
                                {RowSlotSize, RowSlotSize}));
        Dispatcher& dispatcher = Build(cell, i, RowSlotSize, TTraits::RowUpdatesTimer);
        // The guider comes after Build because it takes its button from the finished slot view.
        TTraits::Guider::Attach(*dispatcher.Slot(), i, true);
    }
}

template <class TTraits>
auto LoadoutSlotDispatcher<TTraits>::Build(Engine::Node& parent, int index, float size, bool updateTimer)
    -> Dispatcher& {
    SlotView& view = SlotView::Build(parent, TTraits::SlotPrefix + std::to_string(index), size);
    // The effect image is the cooldown cover here.
    if (Engine::Image* cover = view.GetParts().effect) {
        cover->SetSprite(UIKit::Common("White"));
        cover->SetColor(Engine::Color{0.05f, 0.03f, 0.1f, 0.62f});
    }
    auto* redDot = &RedDotSystem::RedDotView::Create(*view.GetParts().body, TTraits::RedDotPath(index));
    // Enabled once its fields are set.
    view.GetNode().SetActive(false);
    auto& dispatcher = view.GetNode().template AddComponent<Dispatcher>();
    dispatcher.SetParts(index, &view, redDot, updateTimer);
    view.GetNode().SetActive(true);
    return dispatcher;
}

template <class TTraits>
void LoadoutSlotDispatcher<TTraits>::OnEnable() {
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    // The subscription is keyed by slot index, so changes in other slots do not reach this one.
    _slotToken = TTraits::SlotChanged(loadout).Subscribe(_index, [this](int id) { Refresh(id); });
    if (_redDot) _redDot->SetNodePath(TTraits::RedDotPath(_index));
    Refresh();
}

template <class TTraits>
void LoadoutSlotDispatcher<TTraits>::OnDisable() {
    TTraits::SlotChanged(SystemRegistry::Get<LoadoutSystem>()).Unsubscribe(_slotToken);
    _slotToken = {};
}

template <class TTraits>
void LoadoutSlotDispatcher<TTraits>::Refresh() {
    const auto& slots = TTraits::Slots(SystemRegistry::Get<LoadoutSystem>());
    // An index outside the loadout's list is shown as an empty slot instead of being read.
    Refresh(_index >= 0 && _index < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(_index)]
                                                                   : -1);
}

template <class TTraits>
void LoadoutSlotDispatcher<TTraits>::Refresh(int id) {
    if (!_slot) return;
    bool owned = false;
    if (id == -1) {
        // Dropping the data also stops the countdown, because Update returns without it.
        _data.reset();
        _slot->SetIcon(TTraits::EmptyIcon());
        _slot->FillEffect(1.0f); // no cover over an empty slot
        _slot->SetInfo("");
    } else {
        std::shared_ptr<const Runtime> data;
        owned = TTraits::TryGet(id, data);
        _data = data;
        // An id that is not owned, or has no data, falls back to the empty icon.
        _slot->SetIcon(owned && data ? data->Sprite() : TTraits::EmptyIcon());
    }
    // Slots that do not count down keep the cover switched off.
    _slot->ToggleEffect(_updateTimer);
}

template <class TTraits>
void LoadoutSlotDispatcher<TTraits>::Update(float) {
    // The data can exist without a running skill, and then there is no timer to show.
    if (!_updateTimer || !_data || !_slot || !_data->Skill()) return;
    const auto& record = *_data->Skill();
    // Interval is a callable that may be unset; 0 then makes the ratio 0.
    const float interval = record.Stat().Interval ? record.Stat().Interval() : 0.0f;
    const float timer = record.Timer;
    _slot->FillEffect(CooldownRatio(interval, timer));
    // Decided at compile time, so a collection without written seconds leaves the info text alone
    // here.
    if constexpr (TTraits::WritesSeconds) _slot->SetInfo(SecondsLeft(interval, timer));
}

// The member bodies live in this source file, so a new traits type needs its own instantiation
// line here.
template class LoadoutSlotDispatcher<SkillSlotTraits>;
template class LoadoutSlotDispatcher<UnitSlotTraits>;

} // namespace Brimhold::UI
