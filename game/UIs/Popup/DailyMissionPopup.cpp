/*
 * Lists the daily missions with a countdown to the next reset and keeps those with a reward to
 * collect on top. Build creates the frame, the empty scroll list and the timer; OnAwake then fills
 * the list from the mission table, sorts it and starts the timer. From then on each mission change
 * reported by MissionSystem sorts the existing slots again, and OnDestroy ends that subscription.
 */
#include "UIs/Popup/DailyMissionPopup.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/TimeSystem.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/DailyMissionTable.hpp"
#include "UIs/Element/MissionSlot.hpp"
#include "UIs/Module/LocalizedTimer.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "scene/Node.hpp"
#include "ui/Label.hpp"
#include "ui/ScrollView.hpp"
#include "ui/UiBuilder.hpp"
#include "ui/VerticalLayout.hpp"
#include <string>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

namespace {

// "Resets in {hours} h {minutes} m", the numbers drawn by the timer.
LocalizedTimer& Countdown(Engine::UiBuilder& ui) {
    Engine::Node& row = ui.Image("OBJ_Timer", UiRect::At(Anchor::TopCenter, {0, -190}, {820, 80}),
                                 UIKit::Common("PanelDark"));
    Engine::UiBuilder in = ui.Under(row);
    Localizer& prefix = UIKit::Text(in, "LBL_Prefix", UiRect::At(Anchor::MiddleLeft, {40, 0}, {300, 80}),
                                    "lkey_reset_in", 40);
    prefix.GetNode().GetComponent<Engine::Label>()->SetAlignment(Engine::TextAlign::Right);
    Engine::Label& hours = UIKit::Number(in, "LBL_Hour", UiRect::At(Anchor::MiddleLeft, {350, 0}, {80, 80}),
                                         48, Engine::TextAlign::Right);
    UIKit::Text(in, "LBL_HourUnit", UiRect::At(Anchor::MiddleLeft, {440, 0}, {110, 80}), "lkey_unit_hour",
                40);
    Engine::Label& minutes = UIKit::Number(
        in, "LBL_Minute", UiRect::At(Anchor::MiddleLeft, {550, 0}, {80, 80}), 48, Engine::TextAlign::Right);
    UIKit::Text(in, "LBL_MinuteUnit", UiRect::At(Anchor::MiddleLeft, {640, 0}, {90, 80}), "lkey_unit_minute",
                40);
    auto& timer = row.AddComponent<LocalizedTimer>();
    // Just the two number labels go to the timer, hours first; the words around them are fixed
    // localized texts.
    timer.SetLabels(&hours, &minutes);
    return timer;
}

} // namespace

Engine::Node& DailyMissionPopup::Build(Engine::Node& parent) {
    auto frame = UIKit::Popup(parent, TypeName, {960, 1640});
    Engine::UiBuilder ui(*frame.panel);
    UIKit::Title(ui, "lkey_daily_mission");
    UIButton& close = UIKit::CloseButton(ui);
    LocalizedTimer& timer = Countdown(ui);
    // The list begins 300 below the panel's top, clear of the timer row, which ends at 190 + 80 =
    // 270.
    Engine::Node& scroll = ui.ScrollView("OBJ_Scroll", UiRect::Inset(50, 300, 50, 60), 20);
    auto& popup = frame.root->AddComponent<DailyMissionPopup>();
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);
    popup._scroll = scroll.GetComponent<Engine::ScrollView>();
    popup._parent = popup._scroll->Content();
    popup._timer = &timer;
    popup._BTN_Close = &close;
    return *frame.root;
}

void DailyMissionPopup::OnAwake() {
    if (_BTN_Close) _BTN_Close->OnButtonReleased.Subscribe([this] { ClosePopupUI(); });
    BuildSlots();
    // Needs the slots from BuildSlots, and runs once by hand because the subscription below reacts
    // to later changes only.
    Sort();
    _changedToken =
        SystemRegistry::Get<MissionSystem>().OnAnyDailyMissionChanged.Subscribe([this] { Sort(); });
    // Back to the top once it has opened (the engine's normalized position 0 is the top).
    _openedToken = OnAfterOpenAction.Subscribe([this] {
        if (_scroll) _scroll->SetVerticalNormalizedPosition(0.0f);
        OnAfterOpenAction.Unsubscribe(_openedToken);
    });
    if (_timer) _timer->StartTimer(SystemRegistry::Get<TimeSystem>().NextDailyResetTicks());
}

// The handler captured this popup, and MissionSystem can outlive it, so without the unsubscription
// a later mission change would call into a destroyed object. A token of 0 stands for no
// subscription.
void DailyMissionPopup::OnDestroy() {
    if (_changedToken)
        SystemRegistry::Get<MissionSystem>().OnAnyDailyMissionChanged.Unsubscribe(_changedToken);
    _changedToken = 0;
    if (_BTN_Close) _BTN_Close->ClearReleasedEvent();
}

void DailyMissionPopup::BuildSlots() {
    if (!_parent) return;
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<DailyMissionTable>();
    if (!table) return;
    for (const auto& row : table->DataList()) {
        if (!row) continue;
        MissionSlot& slot = MissionSlot::Build(*_parent, "Mission_" + std::to_string(row->Id()));
        slot.Init(row->Id());
        _slots.push_back(&slot);
    }
}

// Gives the sorting rank: 0 for a reward ready to collect, 1 for unfinished, 2 for claimed.
// Claimed is tested first, because such a mission may still have its full count and would
// otherwise rank as 0. With a target of 5, a count of 4 gives 1 and a count of 5 gives 0. A
// mission missing from the table counts as unfinished.
int DailyMissionPopup::Group(int missionId) {
    const auto& missions = SystemRegistry::Get<MissionSystem>();
    if (missions.IsDailyClaimed(missionId)) return 2;
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<DailyMissionTable>();
    const auto* row = table ? table->GetData(missionId) : nullptr;
    if (!row || missions.GetDailyCount(row->MissionType()) < row->TargetCount()) return 1;
    return 0;
}

// Makes one pass per group and keeps table order within each. For missions A claimed, B
// unfinished, C and D ready, the result is C, D, B, A. Positions are handed out in rising order,
// so moving a slot does not shift those already placed.
void DailyMissionPopup::Sort() {
    int index = 0;
    for (int group = 0; group <= 2; ++group)
        for (MissionSlot* slot : _slots)
            if (Group(slot->MissionId()) == group) slot->GetNode().SetSiblingIndex(index++);
}

} // namespace Brimhold::UI
