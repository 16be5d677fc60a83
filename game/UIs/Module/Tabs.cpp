/*
 * Links tab clicks and opened popups through the UI system. A click on an unselected tab asks for
 * its popup to open; the OnPopupOpened report then selects the tab, so popups opened elsewhere
 * follow the same path. _selectedTab says which tab is lit and _uis which popup it stands for.
 * Select, Deselect and HandlePopupClosed update both, and each close callback is checked against
 * them before it acts.
 */
#include "UIs/Module/Tabs.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "UIs/Module/Tab.hpp"
#include "UIs/Popup/DungeonListPopup.hpp"
#include "UIs/Popup/LoadoutPopup.hpp"
#include "UIs/Popup/ShopPopup.hpp"
#include <algorithm>

namespace Brimhold::UI {

namespace {

template <class T>
Tabs::TabPopup Entry() {
    // The lambda looks up the UI system when the tab is clicked, not when the table is built.
    return {std::type_index(typeid(T)), [] { return SystemRegistry::Get<UISystem>().OpenPopup<T>(); }};
}

} // namespace

const std::vector<Tabs::TabPopup>& Tabs::TabPopups() {
    // The order is the tab order, and HandleGuideHint relies on it through its fixed indices 1 and
    // 2.
    static const std::vector<TabPopup> table{Entry<ShopPopup>(), Entry<LoadoutPopup>(),
                                             Entry<DungeonListPopup>()};
    return table;
}

int Tabs::IndexOf(const UIPopup& popup) {
    const std::type_index type(typeid(popup));
    const auto& table = TabPopups();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].type == type) return static_cast<int>(i);
    return -1;
}

void Tabs::Awake() {
    for (Tab* tab : _tabs)
        if (tab) tab->OnClicked.Subscribe([this](Tab* clicked) { HandleTabClickEvent(clicked); });
}

void Tabs::OnEnable() {
    _openedToken = SystemRegistry::Get<UISystem>().OnPopupOpened.Subscribe(
        [this](UIPopup* popup) { HandlePopupOpened(popup); });
    _hintToken = SystemRegistry::Get<MissionSystem>().OnGuideMissionHint.Subscribe(
        [this](Enums::EMissionType type) { HandleGuideHint(type); });
}

void Tabs::OnDisable() {
    SystemRegistry::Get<UISystem>().OnPopupOpened.Unsubscribe(_openedToken);
    SystemRegistry::Get<MissionSystem>().OnGuideMissionHint.Unsubscribe(_hintToken);
    _openedToken = _hintToken = 0;
}

int Tabs::IndexOfTab(const Tab* tab) const {
    auto it = std::find(_tabs.begin(), _tabs.end(), tab);
    return it == _tabs.end() ? -1 : static_cast<int>(it - _tabs.begin());
}

void Tabs::ClickTab(int index) {
    if (index < 0 || index >= static_cast<int>(_tabs.size())) return;
    HandleTabClickEvent(_tabs[static_cast<std::size_t>(index)]);
}

void Tabs::HandleTabClickEvent(Tab* tab) {
    // A click on the lit tab closes its popup and opens nothing.
    if (tab == _selectedTab) return Deselect();
    const int index = IndexOfTab(tab);
    const auto& table = TabPopups();
    // Selection follows when the opened popup is reported, not here.
    if (index >= 0 && index < static_cast<int>(table.size())) table[static_cast<std::size_t>(index)].open();
}

void Tabs::HandlePopupOpened(UIPopup* popup) {
    if (!popup) return;
    const int index = IndexOf(*popup);
    // A popup outside the table gives -1 and leaves the current selection alone.
    if (index < 0 || index >= static_cast<int>(_tabs.size())) return;
    Select(_tabs[static_cast<std::size_t>(index)], popup);
}

void Tabs::Select(Tab* tab, UIPopup* popup) {
    if (tab == _selectedTab) {
        Engine::Ref<UIPopup> former = _uis[tab];
        // The new popup is recorded before the old one closes, so the old one's close callback
        // finds a different popup in _uis and leaves the tab lit.
        _uis[tab] = popup;
        if (UIPopup* old = former.Get(); old && old != popup) old->ClosePopupUI();
    } else {
        if (_selectedTab) Deselect();
        _selectedTab = tab;
        tab->Toggle(true);
        _uis[tab] = popup;
    }
    Follow(tab, popup);
}

void Tabs::Follow(Tab* tab, UIPopup* popup) {
    // The popup may outlive the bar (or the other way round): both ends are checked when it closes.
    Engine::Ref<Tabs> self(this);
    Engine::Ref<UIPopup> closing(popup);
    popup->OnBeforeCloseAction.Subscribe([self, tab, closing] {
        if (Tabs* bar = self.Get()) bar->HandlePopupClosed(tab, closing.Get());
    });
}

void Tabs::Deselect() {
    Tab* former = _selectedTab;
    // Selection and map entry are cleared before ClosePopupUI, so the close callback no longer
    // matches the selected tab and cannot toggle it again.
    _selectedTab = nullptr;
    if (!former) return;
    former->Toggle(false);
    auto it = _uis.find(former);
    if (it == _uis.end()) return;
    Engine::Ref<UIPopup> popup = it->second;
    _uis.erase(it);
    if (UIPopup* open = popup.Get()) open->ClosePopupUI();
}

void Tabs::HandlePopupClosed(Tab* tab, UIPopup* popup) {
    if (tab != _selectedTab || !popup) return;
    auto it = _uis.find(tab);
    // If popup A was replaced by B on the same tab, A's late close finds B here and is ignored.
    if (it == _uis.end() || it->second.Get() != popup) return;
    _uis.erase(it);
    _selectedTab = nullptr;
    tab->Toggle(false);
}

void Tabs::HandleGuideHint(Enums::EMissionType type) {
    using Enums::EMissionType;
    // DrawUnit gives 1, the loadout; ClearDungeon1 gives 2, the dungeon list; types not named here
    // keep -1 and pulse nothing.
    int index = -1;
    if (type == EMissionType::DrawSkill || type == EMissionType::DrawUnit) index = 1;
    if (type == EMissionType::ClearDungeon || type == EMissionType::ClearDungeon1 ||
        type == EMissionType::ClearDungeon2)
        index = 2;
    if (index >= 0 && index < static_cast<int>(_tabs.size())) _tabs[static_cast<std::size_t>(index)]->Pulse();
}

} // namespace Brimhold::UI
