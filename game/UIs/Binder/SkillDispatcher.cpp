/*
 * Builds the HUD's row of skill slots and shows in each the slotted skill with its cooldown.
 * OnEnable subscribes to the slot's index and loads the current skill, and a loadout change later
 * brings a new id to Refresh(int). The runtime data kept there feeds Update, which redraws the
 * cover and the seconds each frame. Build sets the parts while the node is inactive, because
 * OnEnable needs the index and the red dot.
 */
#include "UIs/Binder/SkillDispatcher.hpp"
#include "Common/Utils/IconUtil.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/RedDot/RedDotView.hpp"
#include "Core/@System/SkillSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Models/RuntimeData/RuntimeSkillData.hpp"
#include "UIs/Binder/HudBand.hpp"
#include "UIs/Binder/SkillGuider.hpp"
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

float SkillDispatcher::CooldownRatio(float interval, float timer) {
    // Zero, negative and NaN intervals all end here, before the division. Otherwise a timer of 3
    // in an interval of 12 gives 0.25.
    if (!(interval > 0.0f)) return 0.0f;
    return std::clamp(timer / interval, 0.0f, 1.0f);
}

std::string SkillDispatcher::SecondsLeft(float interval, float timer) {
    // A timer past its interval, or a NaN, gives no text, so a negative number is never written.
    if (!(timer <= interval)) return "";
    char text[32];
    // With an interval of 5 and a timer at 1.5, the 3.5 seconds left are shown as "4".
    std::snprintf(text, sizeof text, "%.0f", std::round(static_cast<double>(interval - timer)));
    return text;
}

void SkillDispatcher::BuildRow(Engine::Node& canvas) {
    Engine::Node& row = Engine::UiBuilder(canvas).Empty("SkillSlots", HudBand::Of(0, 1975, 600, 2085));
    Engine::UiBuilder ui(row);
    for (int i = 0; i < LoadoutSystem::SkillSlotCount; ++i) {
        // The offset centres a 104 pixel slot in a 120 pixel pitch: cell 2 starts at 60 + 240 - 52
        // = 248.
        Engine::Node& cell =
            ui.Empty("Cell_" + std::to_string(i),
                     UiRect::At(Anchor::MiddleLeft, {RowPitch * 0.5f + RowPitch * i - RowSlotSize * 0.5f, 0},
                                {RowSlotSize, RowSlotSize}));
        // Row slots count down, so their covers are switched on.
        SkillDispatcher& dispatcher = Build(cell, i, RowSlotSize, true);
        // Passing true lets a tap on an empty slot open the skill panel.
        SkillGuider::Attach(*dispatcher.Slot(), i, true);
    }
}

SkillDispatcher& SkillDispatcher::Build(Engine::Node& parent, int index, float size, bool updateTimer) {
    SlotView& view = SlotView::Build(parent, "Skill_" + std::to_string(index), size);
    // The effect image is the cooldown cover here.
    if (Engine::Image* cover = view.GetParts().effect) {
        cover->SetSprite(UIKit::Common("White"));
        cover->SetColor(Engine::Color{0.05f, 0.03f, 0.1f, 0.62f});
    }
    auto* redDot =
        &RedDotSystem::RedDotView::Create(*view.GetParts().body, LoadoutSystem::SkillRedDotPath(index));
    // Enabled once its fields are set.
    view.GetNode().SetActive(false);
    auto& dispatcher = view.GetNode().AddComponent<SkillDispatcher>();
    dispatcher.SetParts(index, &view, redDot, updateTimer);
    view.GetNode().SetActive(true);
    return dispatcher;
}

void SkillDispatcher::OnEnable() {
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    _slotToken = loadout.OnSkillSlotChanged.Subscribe(_index, [this](int id) { Refresh(id); });
    // The path is set again from the stored index, so the badge follows the slot this dispatcher
    // was given.
    if (_redDot) _redDot->SetNodePath(LoadoutSystem::SkillRedDotPath(_index));
    // Needed after subscribing, since the event tells of changes and not of the skill already
    // slotted.
    Refresh();
}

void SkillDispatcher::OnDisable() {
    SystemRegistry::Get<LoadoutSystem>().OnSkillSlotChanged.Unsubscribe(_slotToken);
    _slotToken = {};
}

void SkillDispatcher::Refresh() {
    const auto& skills = SystemRegistry::Get<LoadoutSystem>().Skills();
    // The bounds check turns a bad index into -1, the id of an empty slot.
    Refresh(_index >= 0 && _index < static_cast<int>(skills.size()) ? skills[static_cast<std::size_t>(_index)]
                                                                    : -1);
}

void SkillDispatcher::Refresh(int id) {
    if (!_slot) return;
    bool owned = false;
    if (id == -1) {
        _skill.reset();
        _slot->SetIcon(IconUtil::GetSkillIcon());
        // A full ratio means a finished cooldown, which is why 1 and not 0 clears the cover.
        _slot->FillEffect(1.0f); // no cover over an empty slot
        _slot->SetInfo("");
    } else {
        std::shared_ptr<const RuntimeSkillData> data;
        owned = SystemRegistry::Get<SkillSystem>().TryGet(id, data);
        // Stored even when the lookup fails; a null value here makes Update skip the slot.
        _skill = data;
        _slot->SetIcon(owned && data ? data->Sprite() : IconUtil::GetSkillIcon());
    }
    _slot->ToggleEffect(_updateTimer);
}

void SkillDispatcher::Update(float) {
    // Each of these can be absent in normal use: the countdown, a slotted skill, the view, or the
    // skill's running record.
    if (!_updateTimer || !_skill || !_slot || !_skill->Skill()) return;
    const auto& record = *_skill->Skill();
    // An unset Interval counts as 0, for which CooldownRatio returns 0.
    const float interval = record.Stat().Interval ? record.Stat().Interval() : 0.0f;
    const float timer = record.Timer;
    _slot->FillEffect(CooldownRatio(interval, timer));
    _slot->SetInfo(SecondsLeft(interval, timer));
}

} // namespace Brimhold::UI
