/*
 * Creates the node tree of the loadout screen and collects pointers to what the popup later
 * drives. Build runs the steps from the header down to the buttons and fills one Parts value on
 * the way; some steps read pointers stored just before them, so their order counts. What depends
 * on the chosen panel, such as the stone icon, the price and the red dot paths, is left for the
 * popup to fill in. InventorySlot stands apart: the popup calls it when the grid needs another
 * cell.
 */
#include "UIs/Popup/LoadoutLayout.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/RedDot/RedDotView.hpp"
#include "UIs/Binder/SkillDispatcher.hpp"
#include "UIs/Binder/SkillGuider.hpp"
#include "UIs/Binder/UnitDispatcher.hpp"
#include "UIs/Binder/UnitGuider.hpp"
#include "UIs/Element/CurrencyBox.hpp"
#include "UIs/Element/InventorySlotView.hpp"
#include "UIs/Module/LabelValueChanger.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Module/UIProgressBar.hpp"
#include "scene/Node.hpp"
#include "ui/GridLayout.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;
using Enums::ECurrencyType;
using Parts = LoadoutPopup::Parts;

namespace {

// Tabs are 300 wide, so a pitch of 320 leaves 20 between neighbours.
constexpr float TabPitch = 320.0f;
constexpr float TabY = -96.0f;
constexpr float InventorySlotSize = 150.0f;

} // namespace

Parts LoadoutLayout::Build(Engine::Node& panel) {
    Engine::UiBuilder ui(panel);
    Parts parts;
    BuildHeader(ui, parts);
    // Skills and units share this one node; the popup swaps its contents instead of switching to
    // another panel.
    Engine::Node& su = ui.Empty("OBJ_SU", UiRect::Inset(0, 300, 0, 0));
    parts.su = &su;
    Engine::UiBuilder inSu(su);
    BuildLoadoutSlots(inSu, parts);
    BuildInventory(inSu, parts);
    BuildButtons(inSu, parts);
    Engine::Node& research =
        ui.Image("OBJ_Research", UiRect::Inset(30, 300, 30, 60), UIKit::Common("PanelDark"));
    // The popup hides just the panel it showed last, so one of the two has to start hidden or they
    // would overlap.
    research.SetActive(false);
    parts.research = &research;
    return parts;
}

void LoadoutLayout::BuildHeader(Engine::UiBuilder& ui, Parts& parts) {
    parts.skillTab = &Tab(ui, "BTN_Skill", 0, LoadoutPopup::Lkey_Skill);
    parts.unitTab = &Tab(ui, "BTN_Unit", 1, LoadoutPopup::Lkey_Unit);
    parts.researchTab = &Tab(ui, "BTN_Research", 2, LoadoutPopup::Lkey_Research);
    // Starts at -320, right on the skill tab in column 0, and has the size of a tab. It is made
    // after the tabs so that it lies on top of them.
    Engine::Node& handle = ui.Image(
        "IMG_Handle", UiRect::At(Anchor::TopCenter, {-TabPitch, TabY}, {300, 104}), UIKit::Common("Tab_On"));
    parts.handle = handle.GetComponent<Engine::Image>();
    parts.handle->SetRaycastTarget(false); // taps reach the tab under it
    Engine::UiBuilder onHandle = ui.Under(handle);
    // The handle covers the label of the chosen tab, so it carries a label of its own, which the
    // popup changes with the panel.
    parts.handleLabel = &UIKit::Text(onHandle, "LBL_Handle", UiRect::Inset(16, 8, 16, 14),
                                     LoadoutPopup::Lkey_Skill, 50, Engine::Color::White());
    parts.handleLabel->GetNode().GetComponent<Engine::Label>()->SetBold(true);
    parts.title = &UIKit::Text(ui, "LBL_Title", UiRect::At(Anchor::TopLeft, {50, -196}, {560, 84}),
                               LoadoutPopup::Lkey_Skill, 60);
    parts.title->GetNode().GetComponent<Engine::Label>()->SetAlignment(Engine::TextAlign::Left);
    parts.title->GetNode().GetComponent<Engine::Label>()->SetBold(true);
    // Both counters take the same place in the top right corner; the popup shows the one that fits
    // the panel.
    parts.skillStone = &StoneCounter(ui, "OBJ_SkillStone", ECurrencyType::SkillStone);
    parts.unitStone = &StoneCounter(ui, "OBJ_UnitStone", ECurrencyType::UnitStone);
}

// Both rows of slotted entries share the bar; the panel shows the row of its kind.
void LoadoutLayout::BuildLoadoutSlots(Engine::UiBuilder& su, Parts& parts) {
    Engine::Node& loadout = su.Image("OBJ_Loadout", UiRect::At(Anchor::TopCenter, {0, 0}, {960, 200}),
                                     UIKit::Common("PanelDark"));
    Engine::UiBuilder inLoadout(loadout);
    for (int i = 0; i < LoadoutSystem::SkillSlotCount; ++i) {
        // Subtracting 2 centres a row of five: x is -360, -180, 0, 180, 360. Another slot count
        // needs another offset.
        Engine::Node& cell = inLoadout.Empty("Skill_" + std::to_string(i),
                                             UiRect::At(Anchor::Center, {180.0f * (i - 2), 0}, {150, 150}));
        SkillDispatcher& dispatcher = SkillDispatcher::Build(cell, i, 150, false);
        // The guider is attached to the slot that the dispatcher has just built, so the dispatcher
        // comes first.
        SkillGuider::Attach(*dispatcher.Slot(), i, false);
        parts.skills.push_back(&dispatcher);
    }
    for (int i = 0; i < LoadoutSystem::UnitSlotCount; ++i) {
        // Subtracting 1.5 centres a row of four: x is -300, -100, 100, 300.
        Engine::Node& cell = inLoadout.Empty(
            "Unit_" + std::to_string(i), UiRect::At(Anchor::Center, {200.0f * (i - 1.5f), 0}, {150, 150}));
        UnitDispatcher& dispatcher = UnitDispatcher::Build(cell, i, 150, false);
        UnitGuider::Attach(*dispatcher.Slot(), i, false);
        parts.units.push_back(&dispatcher);
    }
}

void LoadoutLayout::BuildInventory(Engine::UiBuilder& su, Parts& parts) {
    // The insets of 230 and 250 keep the grid clear of the slot bar, which is 200 high, and of the
    // buttons, which reach 60 + 140 = 200 up from the bottom.
    Engine::Node& inventory =
        su.Image("OBJ_Inventory", UiRect::Inset(30, 230, 30, 250), UIKit::Common("PanelDark"));
    auto& grid = inventory.AddComponent<Engine::GridLayout>();
    grid.SetCellSize({170, 196});
    grid.SetCellSpacing({14, 16});
    // Five columns take 5 x 170 + 4 x 14 = 906 plus padding, which fits the 980 that the side
    // insets leave of the popup's 1040. The grid starts empty; its cells come from InventorySlot.
    grid.SetColumns(5);
    grid.SetPadding({24, 24, 28, 28});
    parts.inventory = &inventory;
}

void LoadoutLayout::BuildButtons(Engine::UiBuilder& su, Parts& parts) {
    parts.info = &UIKit::Button(su, "BTN_SUInfo", UiRect::At(Anchor::BottomLeft, {36, 60}, {290, 140}),
                                "Button_Blue", "lkey_draw_rate");
    // In a panel 1040 wide the three buttons span 36 to 326, 348 to 638 and 660 to 1000, so the
    // offset of -27 makes both gaps 22.
    parts.upgrade =
        &UIKit::Button(su, "BTN_SUUpgrade", UiRect::At(Anchor::BottomCenter, {-27, 60}, {290, 140}),
                       "Button_Green", "lkey_upgrade_all");
    // The popup sets the path when it applies a panel, since skills and units have different red
    // dots.
    parts.upgradeRedDot = &RedDotSystem::RedDotView::Create(parts.upgrade->GetNode(), "");
    parts.draw = &UIKit::Button(su, "BTN_SUDraw", UiRect::At(Anchor::BottomRight, {-40, 60}, {340, 140}),
                                "Button_Orange", "lkey_draw_skill", &parts.drawLabel);
    // Moves the label to the top of the button to free the lower part for the price. Button has to
    // fill drawLabel first.
    parts.drawLabel->GetNode().GetComponent<Engine::RectTransform>()->Set(Anchor::TopStretch, {0, -10},
                                                                          {-20, 64});
    parts.drawLabel->SetSize(44);
    // Needs parts.draw, because the price is placed inside the draw button.
    BuildDrawCost(su, parts);
    parts.drawRedDot = &RedDotSystem::RedDotView::Create(parts.draw->GetNode(), "");
}

// The price under the draw button's label: the stone's icon and the amount.
void LoadoutLayout::BuildDrawCost(Engine::UiBuilder& su, Parts& parts) {
    Engine::UiBuilder onDraw = su.Under(parts.draw->GetNode());
    // Has no sprite yet, because the currency follows the panel; the popup's InitGachaButton sets
    // it.
    Engine::Node& costIcon =
        onDraw.Image("IMG_DrawCostType", UiRect::At(Anchor::BottomCenter, {-50, 14}, {54, 54}), nullptr,
                     Engine::Color::White());
    parts.drawCostType = costIcon.GetComponent<Engine::Image>();
    parts.drawCostType->SetPreserveAspect(true);
    // The icon lies on the button and would otherwise catch taps meant for it.
    parts.drawCostType->SetRaycastTarget(false);
    Engine::Node& cost = onDraw.Label("LBL_DrawCost", UiRect::At(Anchor::BottomCenter, {30, 12}, {120, 58}),
                                      "", 42, Engine::Color::White());
    cost.GetComponent<Engine::Label>()->SetBold(true);
    cost.GetComponent<Engine::Label>()->SetOutline(3.0f, UIKit::Ink);
    parts.drawCost = cost.GetComponent<Engine::Label>();
}

// Columns count from 0 and the middle one is centred: 0, 1 and 2 give x = -320, 0 and 320.
UIButton& LoadoutLayout::Tab(Engine::UiBuilder& ui, const std::string& name, int column,
                             const std::string& lkey) {
    return UIKit::Button(ui, name, UiRect::At(Anchor::TopCenter, {TabPitch * (column - 1), TabY}, {300, 104}),
                         "Tab_Off", lkey);
}

Engine::Node& LoadoutLayout::StoneCounter(Engine::UiBuilder& ui, const std::string& name,
                                          ECurrencyType currency) {
    Engine::Node& box =
        ui.Image(name, UiRect::At(Anchor::TopRight, {-40, -196}, {300, 84}), UIKit::Common("PanelDark"));
    Engine::UiBuilder inBox = ui.Under(box);
    Engine::Node& icon = inBox.Image("IMG_Icon", UiRect::At(Anchor::MiddleLeft, {12, 0}, {68, 68}), nullptr,
                                     Engine::Color::White());
    icon.GetComponent<Engine::Image>()->SetPreserveAspect(true);
    Engine::Node& amount = inBox.Label("LBL_Amount", UiRect::Inset(90, 6, 16, 10), "0", 44, UIKit::Cream);
    amount.GetComponent<Engine::Label>()->SetBold(true);
    // The node is off while the component is added, so the component has its parts by the time the
    // node becomes active. The box below and the progress bar in InventorySlot follow the same
    // order.
    amount.SetActive(false);
    auto& counter = amount.AddComponent<LabelValueChanger>();
    counter.SetParts(&amount, amount.GetComponent<Engine::Label>());
    amount.SetActive(true);
    box.SetActive(false);
    // Takes the counter made above, so the amount label must be finished before the box gets its
    // component.
    box.AddComponent<CurrencyBox>().SetParts(icon.GetComponent<Engine::Image>(), &counter, currency);
    box.SetActive(true);
    return box;
}

// The cell is returned switched off. The popup fills the slot first and then shows the cell, which
// is the slot's parent, so hiding a slot means hiding that parent.
InventorySlotView& LoadoutLayout::InventorySlot(Engine::Node& inventory, int index) {
    Engine::Node& cell = Engine::UiBuilder(inventory).Empty("Slot_" + std::to_string(index), UiRect::Fill());
    cell.SetActive(false);
    auto& slot = SlotView::Build<InventorySlotView>(cell, "Slot", InventorySlotSize);
    // The 150 high slot hangs from the top of the 196 high cell and the 30 high bar stands 4 above
    // its bottom, which leaves 12 between them.
    slot.GetNode().GetComponent<Engine::RectTransform>()->Set(Anchor::TopCenter, {0, 0},
                                                              {InventorySlotSize, InventorySlotSize});
    // The effect image dims what the player does not own yet.
    if (Engine::Image* effect = slot.GetParts().effect) {
        // A plain white sprite takes on the tint exactly; the alpha of 0.6 lets the icon show
        // through.
        effect->SetSprite(UIKit::Common("White"));
        effect->SetColor(Engine::Color{0.04f, 0.03f, 0.08f, 0.6f});
    }
    Engine::UiBuilder ui(cell);
    Engine::Node& barNode =
        ui.Empty("OBJ_Progress", UiRect::At(Anchor::BottomCenter, {0, 4}, {InventorySlotSize, 30}));
    barNode.SetActive(false);
    Engine::UiBuilder inBar(barNode);
    Engine::Node& back = inBar.Image("IMG_Back", UiRect::Fill(), UIKit::Common("Bar_Back"));
    Engine::Node& fill = inBar.Image("IMG_Fill", UiRect::At(Anchor::MiddleLeft, {}, {InventorySlotSize, 30}),
                                     UIKit::Common("Bar_Fill_Blue"));
    Engine::Node& text = inBar.Label("LBL_Progress", UiRect::Fill(), "", 24, Engine::Color::White());
    text.GetComponent<Engine::Label>()->SetOutline(2.0f, UIKit::Ink);
    auto& bar = barNode.AddComponent<UIProgressBar>();
    bar.SetParts(back.GetComponent<Engine::Image>(), fill.GetComponent<Engine::Image>(),
                 text.GetComponent<Engine::Label>());
    barNode.SetActive(true);
    Engine::Node& equipped =
        Engine::UiBuilder(*slot.GetParts().body)
            .Image("OBJ_Equipped", UiRect::At(Anchor::TopLeft, {4, -4}, {48, 48}), UIKit::Common("Check"));
    // The check mark lies on the slot and must let taps through to it.
    equipped.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    // The path depends on the entry shown, and the popup gives the cell another one whenever it is
    // filled anew.
    auto& redDot = RedDotSystem::RedDotView::Create(*slot.GetParts().body, "");
    slot.SetExtras(&bar, &equipped, &redDot);
    return slot;
}

} // namespace Brimhold::UI
