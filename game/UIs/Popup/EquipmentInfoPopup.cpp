/*
 * Shows one item's details in a popup and supplies the item block that EquipmentComparePopup uses
 * too. BuildInfo assembles the block from a slot view, two texts and a column of stat lines, and
 * gives these parts to an EquipmentInfo component, which does the filling in SetData. Build wraps
 * one such block with a close button, and Init passes it the item, so no item data is stored in
 * the popup itself.
 */
#include "UIs/Popup/EquipmentInfoPopup.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "UIs/Element/EquipmentInfo.hpp"
#include "UIs/Element/EquipmentStatInfo.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"
#include <vector>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

namespace {

// Distances from the top of the block: the first stat line starts at 400 and each next one 66
// lower, so index 3 lies at 400 + 3 * 66 = 598.
constexpr float StatTop = 400.0f;
constexpr float StatHeight = 66.0f;

// Lines are 60 high on a pitch of 66, leaving 6 between them, and even ones have a darker backing
// so that rows are easy to tell apart. Label and value start empty.
EquipmentStatInfo& BuildStatLine(Engine::UiBuilder& ui, int index) {
    Engine::Node& node =
        ui.Image("Stat_" + std::to_string(index),
                 UiRect::At(Anchor::TopCenter, {0, -(StatTop + StatHeight * static_cast<float>(index))},
                            {EquipmentInfoPopup::InfoWidth - 20, StatHeight - 6}),
                 Engine::Color{0.0f, 0.0f, 0.0f, index % 2 == 0 ? 0.18f : 0.08f});
    auto& line = node.AddComponent<EquipmentStatInfo>();
    Engine::UiBuilder in = ui.Under(node);
    line.LBL_Label =
        &UIKit::Text(in, "LBL_Label", UiRect::At(Anchor::MiddleLeft, {14, 0}, {230, 56}), "", 36);
    line.LBL_Label->GetNode().GetComponent<Engine::Label>()->SetAlignment(Engine::TextAlign::Left);
    line.LBL_Value = &UIKit::Value(in, "LBL_Value", UiRect::At(Anchor::MiddleRight, {-60, 0}, {140, 56}), 38,
                                   UIKit::Gold, Engine::TextAlign::Right);
    line.IMG_Arrow = in.Image("IMG_Arrow", UiRect::At(Anchor::MiddleRight, {-10, 0}, {44, 44}), nullptr)
                         .GetComponent<Engine::Image>();
    // Hidden from the start, so a line shows no arrow until something switches it on.
    line.IMG_Arrow->GetNode().SetActive(false);
    return line;
}

} // namespace

// Positions run down from the top edge: the slot from 20 to 240, the name from 256 to 326, the
// rarity from 326 to 386, then the stat lines from 400. Enlarging one part means shifting those
// below it.
EquipmentInfo& EquipmentInfoPopup::BuildInfo(Engine::UiBuilder& ui, const std::string& name,
                                             const UiRect& rect) {
    Engine::Node& root = ui.Image(name, rect, UIKit::Common("PanelDark"));
    Engine::UiBuilder in = ui.Under(root);
    Engine::Node& slotHolder = in.Empty("Slot", UiRect::At(Anchor::TopCenter, {0, -20}, {220, 220}));
    auto& slot = SlotView::Build(slotHolder, "SlotView", 220);
    Localizer& itemName =
        UIKit::Text(in, "LBL_Name", UiRect::At(Anchor::TopCenter, {0, -256}, {InfoWidth - 20, 70}), "", 44);
    itemName.GetNode().GetComponent<Engine::Label>()->SetBold(true);
    Localizer& rarity =
        UIKit::Text(in, "LBL_Rarity", UiRect::At(Anchor::TopCenter, {0, -326}, {InfoWidth - 20, 60}), "", 40);
    std::vector<EquipmentStatInfo*> stats;
    for (int i = 0; i < StatLines; ++i) stats.push_back(&BuildStatLine(in, i));
    auto& info = root.AddComponent<EquipmentInfo>();
    // The lines are handed over in index order, top to bottom, and the local vector is given up
    // here.
    info.SetParts(&slot, &itemName, &rarity, std::move(stats));
    return info;
}

// The panel is derived from the block size, with 120 extra width for the margins and 300 extra
// height for the space above and the close button.
Engine::Node& EquipmentInfoPopup::Build(Engine::Node& parent) {
    auto frame = UIKit::Popup(parent, TypeName, {InfoWidth + 120, InfoHeight + 300});
    Engine::UiBuilder ui(*frame.panel);
    auto& popup = frame.root->AddComponent<EquipmentInfoPopup>();
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);
    popup._currentInfo =
        &BuildInfo(ui, "Info", UiRect::At(Anchor::TopCenter, {0, -60}, {InfoWidth, InfoHeight}));
    popup._BTN_Close = &UIKit::Button(ui, "BTN_Close", UiRect::At(Anchor::BottomCenter, {0, 50}, {360, 140}),
                                      "Button_Gray", "lkey_close");
    return *frame.root;
}

// Expects the close button from Build, as there is no null check.
void EquipmentInfoPopup::Awake() {
    UIPopup::Awake();
    _BTN_Close->OnButtonReleased.Subscribe([this] { ClosePopupUI(); });
}

// An id the inventory does not know closes the popup instead of showing an empty block.
void EquipmentInfoPopup::Init(int instanceId) {
    auto equipment = SystemRegistry::Get<EquipmentSystem>().Get(instanceId);
    if (!equipment) return ClosePopupUI();
    Init(*equipment);
}

// The null second argument means there is no item to compare with, whereas EquipmentComparePopup
// passes the opposite item there.
void EquipmentInfoPopup::Init(const RuntimeEquipmentData& equipment) {
    _currentInfo->SetData(equipment, nullptr);
}

} // namespace Brimhold::UI
