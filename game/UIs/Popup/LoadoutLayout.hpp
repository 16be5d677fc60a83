#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include "UIs/Popup/LoadoutPopup.hpp"
#include <string>

namespace Engine {
class Node;
class UiBuilder;
} // namespace Engine

namespace Brimhold::UI {

class InventorySlotView;
class UIButton;

// The development screen's nodes: the tabs and their handle, the title and stone counters, the
// skill and unit panel (slotted entries, the collection grid, the buttons) and the research panel.
class LoadoutLayout {
public:
    // Builds everything under the popup's panel; the popup gets the parts.
    static LoadoutPopup::Parts Build(Engine::Node& panel);
    // One cell of the collection grid, added to it when a panel needs more cells.
    static InventorySlotView& InventorySlot(Engine::Node& inventory, int index);

private:
    static void BuildHeader(Engine::UiBuilder& ui, LoadoutPopup::Parts& parts);
    static void BuildLoadoutSlots(Engine::UiBuilder& su, LoadoutPopup::Parts& parts);
    static void BuildInventory(Engine::UiBuilder& su, LoadoutPopup::Parts& parts);
    static void BuildButtons(Engine::UiBuilder& su, LoadoutPopup::Parts& parts);
    static void BuildDrawCost(Engine::UiBuilder& su, LoadoutPopup::Parts& parts);
    static UIButton& Tab(Engine::UiBuilder& ui, const std::string& name, int column, const std::string& lkey);
    static Engine::Node& StoneCounter(Engine::UiBuilder& ui, const std::string& name,
                                      Enums::ECurrencyType currency);
};

} // namespace Brimhold::UI
