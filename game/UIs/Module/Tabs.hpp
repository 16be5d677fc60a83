#pragma once
#include "Common/Enums/EMissionType.hpp"
#include "core/Event.hpp"
#include "core/Ref.hpp"
#include "scene/Component.hpp"
#include <functional>
#include <map>
#include <typeindex>
#include <vector>

namespace Brimhold::UI {

class Tab;
class UIPopup;

// The bottom bar: each tab opens its screen, and the bar follows which of those screens is open
// (however it was opened), so at most one tab screen is open through it at a time.
class Tabs : public Engine::Component {
public:
    struct TabPopup {
        std::type_index type;
        std::function<UIPopup*()> open;
    };
    // By tab index: the shop, the loadout and the dungeon list.
    static const std::vector<TabPopup>& TabPopups();
    // The first tab index whose popup type is exactly the popup's type; -1 if none.
    static int IndexOf(const UIPopup& popup);

    // What a tap on the tab at that index does.
    void ClickTab(int index);

    void SetTabs(std::vector<Tab*> tabs) { _tabs = std::move(tabs); }
    Tab* SelectedTab() const { return _selectedTab; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleTabClickEvent(Tab* tab);
    void HandlePopupOpened(UIPopup* popup);
    void HandlePopupClosed(Tab* tab, UIPopup* popup);
    void HandleGuideHint(Enums::EMissionType type);
    void Select(Tab* tab, UIPopup* popup);
    void Deselect();
    void Follow(Tab* tab, UIPopup* popup);
    int IndexOfTab(const Tab* tab) const;

    std::vector<Tab*> _tabs;
    Tab* _selectedTab = nullptr;
    std::map<Tab*, Engine::Ref<UIPopup>> _uis;
    Engine::Event<UIPopup*>::Token _openedToken = 0;
    Engine::Event<Enums::EMissionType>::Token _hintToken = 0;
};

} // namespace Brimhold::UI
