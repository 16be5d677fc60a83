/*
 * Builds the profile screen's frame and fills its scrolling list when the screen wakes. Build lays
 * out the title, the close button and an empty scroll area and stores the list's content node.
 * OnAwake then walks the stat table and has CreateSlot add a row under that node for each entry,
 * so the list does not follow a table that changes while the screen is open.
 */
#include "UIs/Popup/ProfilePopup.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/EquipmentStatTable.hpp"
#include "UIs/Element/StatSlot.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/ScrollView.hpp"
#include "ui/UiBuilder.hpp"
#include <string>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

Engine::Node& ProfilePopup::Build(Engine::Node& parent) {
    auto frame = UIKit::Popup(parent, TypeName, {940, 1660});
    Engine::UiBuilder ui(*frame.panel);
    UIKit::Title(ui, "lkey_profile");
    UIButton& close = UIKit::CloseButton(ui);
    Engine::Node& scroll = ui.ScrollView("OBJ_Scroll", UiRect::Inset(50, 170, 50, 50), 10);
    auto& popup = frame.root->AddComponent<ProfilePopup>();
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);
    popup._OBJ_Content = scroll.GetComponent<Engine::ScrollView>()->Content();
    popup._BTN_Close = &close;
    return *frame.root;
}

StatSlot& ProfilePopup::CreateSlot(const std::string& name) {
    Engine::UiBuilder ui(*_OBJ_Content);
    Engine::Node& root =
        ui.Image(name, UiRect::At(Anchor::TopCenter, {}, {840, 96}), UIKit::Common("PanelDark"));
    // The row stays inactive while its parts are attached, so the button and the slot wake with
    // their body, label and value already set.
    root.SetActive(false);
    Engine::UiBuilder in = ui.Under(root);
    Localizer& label =
        UIKit::Text(in, "LBL_Label", UiRect::At(Anchor::MiddleLeft, {36, 0}, {500, 80}), "", 42);
    label.GetNode().GetComponent<Engine::Label>()->SetAlignment(Engine::TextAlign::Left);
    Engine::Label& info = UIKit::Value(in, "LBL_Info", UiRect::At(Anchor::MiddleRight, {-36, 0}, {280, 80}),
                                       44, UIKit::Gold, Engine::TextAlign::Right);
    info.SetBold(true);
    auto& body = root.AddComponent<UIButton>();
    body.SetBody(root.GetComponent<Engine::Image>());
    auto& slot = root.AddComponent<StatSlot>();
    slot.SetParts(&label, &info, &body);
    root.SetActive(true);
    return slot;
}

void ProfilePopup::OnAwake() {
    if (_BTN_Close) _BTN_Close->OnButtonReleased.Subscribe([this] { ClosePopupUI(); });
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<EquipmentStatTable>();
    // Without the table or the content node the list stays empty, but the close button is already
    // wired and still works.
    if (!table || !_OBJ_Content) return;
    for (const auto& row : table->DataList()) {
        if (!row) continue;
        // The node name carries the row's id, so id 7 gives Stat_7.
        StatSlot& slot = CreateSlot("Stat_" + std::to_string(row->Id()));
        slot.Init(row->StatType());
        _slots.push_back(&slot);
    }
}

void ProfilePopup::OnDestroy() {
    // The handler captures this popup, so it must not stay on the button after the popup is gone.
    if (_BTN_Close) _BTN_Close->ClearReleasedEvent();
}

} // namespace Brimhold::UI
