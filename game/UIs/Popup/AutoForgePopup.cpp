/*
 * Builds and runs the popup that prepares automatic forging. Build creates the whole layout and
 * fills the widget pointers; OnAwake then wires the buttons and copies the current ForgeSystem
 * state onto them, so it has to run after Build. The two settings travel back differently: a batch
 * size is written to ForgeSystem as soon as an option is clicked, while the rarity toggles are
 * read back in OnStart. The percentages and locks of the rows come from the weight table entry for
 * the current forge level.
 */
#include "UIs/Popup/AutoForgePopup.hpp"
#include "Common/Utils/LkeyUtil.hpp"
#include "Common/Utils/TweenUtil.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/ForgeLevelData.hpp"
#include "Core/Table/Data/ForgeWeight_RarityData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/ForgeWeight_RarityTable.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Module/UIToggle.hpp"
#include "UIs/Popup/ForgeUpgradePopup.hpp"
#include "scene/Node.hpp"
#include "tween/Tween.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

namespace {

constexpr float RowHeight = 96.0f;
constexpr float RowsTop = 400.0f;
// Distance of the amount dropdown from the panel's top: 400 + 96 * 7 + 60 = 1132. The rows panel
// ends at 400 + 696 = 1096, so 36 units stay free between them. The 7 has to match RarityCount.
constexpr float DropTop = RowsTop + RowHeight * 7 + 60;

Engine::Label* LabelOf(Localizer& text) { return text.GetNode().GetComponent<Engine::Label>(); }

// Puts UIButton and UIToggle on the same node, which RefreshRows depends on when it finds the
// button through the toggle's node. The lock is a child of the cover, so handing over the cover is
// enough for both to show or hide together.
UIToggle& BuildToggle(Engine::UiBuilder& ui, const UiRect& rect) {
    UIButton& button = UIKit::ImageButton(ui, "BTN_Toggle", rect, "Panel");
    Engine::Node& body = button.GetNode();
    Engine::UiBuilder in = ui.Under(body);
    Engine::Node& check = in.Image("IMG_CheckMark", UiRect::Inset(6, 6, 6, 6), UIKit::Common("Check"));
    Engine::Node& cover = in.Image("IMG_Cover", UiRect::Fill(), Engine::Color{0.05f, 0.04f, 0.08f, 0.7f});
    in.Under(cover).Image("IMG_Lock", UiRect::Inset(16, 16, 16, 16), UIKit::Common("Lock"));
    auto& toggle = body.AddComponent<UIToggle>();
    toggle.SetParts(&button, &check, &cover);
    return toggle;
}

} // namespace

Engine::Node& AutoForgePopup::Build(Engine::Node& parent) {
    auto frame = UIKit::Popup(parent, TypeName, {960, 1660});
    Engine::UiBuilder ui(*frame.panel);
    // Added before the widgets exist, so that the Build methods can store their pointers straight
    // into its fields. OnAwake uses those pointers without null checks.
    auto& popup = frame.root->AddComponent<AutoForgePopup>();
    // Takes the base's overload, which the using-declaration in the header keeps visible. With
    // SetPanel(bool) alone, a raw pointer would convert to true and reach for an option panel that
    // is still null here.
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);

    popup.BuildHeader(ui);
    popup.BuildRows(ui);
    popup.BuildDropdown(ui);
    popup.BuildOptions(ui);
    popup._BTN_Start = &UIKit::Button(ui, "BTN_Start", UiRect::At(Anchor::BottomCenter, {0, 60}, {480, 160}),
                                      "Button_Green", "lkey_start");
    return *frame.root;
}

void AutoForgePopup::BuildHeader(Engine::UiBuilder& ui) {
    UIKit::Title(ui, "lkey_auto_forge", 40, {800, 150});
    _BTN_Close =
        &UIKit::ImageButton(ui, "BTN_Close", UiRect::At(Anchor::TopRight, {-24, -24}, {110, 110}), "Close");
    Localizer& desc = UIKit::Text(ui, "LBL_Desc", UiRect::At(Anchor::TopCenter, {0, -200}, {860, 120}),
                                  "lkey_auto_forge_desc", 40, UIKit::Ink);
    LabelOf(desc)->SetOutline(0.0f);
    LabelOf(desc)->SetWrap(true);
    LabelOf(UIKit::Text(ui, "LBL_Keep", UiRect::At(Anchor::TopLeft, {60, -330}, {200, 60}), "lkey_keep", 40,
                        UIKit::Ink))
        ->SetOutline(0.0f);
    LabelOf(UIKit::Text(ui, "LBL_Rates", UiRect::At(Anchor::TopRight, {-60, -330}, {420, 60}),
                        "lkey_forge_rates", 40, UIKit::Ink))
        ->SetOutline(0.0f);
}

void AutoForgePopup::BuildRows(Engine::UiBuilder& ui) {
    Engine::Node& rows =
        ui.Image("Rows", UiRect::At(Anchor::TopCenter, {0, -RowsTop}, {860, RowHeight * 7 + 24}),
                 UIKit::Common("PanelDark"));
    Engine::UiBuilder inRows = ui.Under(rows);
    for (int i = 0; i < RarityCount; ++i) {
        const auto rarity = static_cast<Enums::ERarityType>(i);
        // Row i starts 12 + 96 * i below the top of the rows panel: 12 for row 0 and 588 for row
        // 6, which ends at 684 and leaves 12 free at the bottom of the 696 high panel.
        Engine::Node& node =
            inRows.Empty("Row_" + std::to_string(i),
                         UiRect::At(Anchor::TopCenter, {0, -(12 + RowHeight * i)}, {820, RowHeight}));
        Engine::UiBuilder inRow = inRows.Under(node);
        Row& row = _rows[static_cast<std::size_t>(i)];
        row.BTN_Toggle = &BuildToggle(inRow, UiRect::At(Anchor::MiddleLeft, {20, 0}, {80, 80}));
        row.LBL_Label =
            &UIKit::Text(inRow, "LBL_Label", UiRect::At(Anchor::MiddleLeft, {130, 0}, {300, 80}),
                         LkeyUtil::GetRarity(rarity).value_or(""), 46, LkeyUtil::GetColor(rarity));
        LabelOf(*row.LBL_Label)->SetAlignment(Engine::TextAlign::Left);
        row.LBL_Prob = &UIKit::Value(inRow, "LBL_Prob", UiRect::At(Anchor::MiddleRight, {-20, 0}, {260, 80}),
                                     46, UIKit::Cream);
        row.LBL_Prob->SetAlignment(Engine::TextAlign::Right);
    }
}

void AutoForgePopup::BuildDropdown(Engine::UiBuilder& ui) {
    LabelOf(UIKit::Text(ui, "LBL_AmountCaption", UiRect::At(Anchor::TopLeft, {70, -DropTop}, {420, 110}),
                        "lkey_auto_forge_amount", 46, UIKit::Ink))
        ->SetOutline(0.0f);
    _BTN_Dropdown = &UIKit::ImageButton(
        ui, "BTN_Dropdown", UiRect::At(Anchor::TopRight, {-70, -DropTop}, {340, 110}), "PanelDark");
    Engine::UiBuilder onDrop = ui.Under(_BTN_Dropdown->GetNode());
    _LBL_Amount = &UIKit::Value(onDrop, "LBL_Amount", UiRect::At(Anchor::MiddleLeft, {40, 0}, {180, 90}), 56,
                                UIKit::Gold);
    // Both sprites are fetched once and kept, because SetArrowAngle chooses between them on each
    // step of the turn.
    _arrowDown = UIKit::Common("Arrow_Down");
    _arrowUp = UIKit::Common("Arrow_Up");
    _IMG_Arrow = onDrop.Image("IMG_Arrow", UiRect::At(Anchor::MiddleRight, {-30, 0}, {70, 70}), _arrowDown)
                     .GetComponent<Engine::Image>();
}

void AutoForgePopup::BuildOptions(Engine::UiBuilder& ui) {
    Engine::Node& options =
        ui.Image("OBJ_OptionPanel", UiRect::At(Anchor::TopRight, {-40, -(DropTop + 120)}, {660, 130}),
                 UIKit::Common("PanelDark"));
    _OBJ_OptionPanel = &options;
    Engine::UiBuilder inOptions = ui.Under(options);
    for (std::size_t i = 0; i < _amounts.size(); ++i) {
        // The last of the five options starts at 20 + 126 * 4 = 524 and ends at 634, inside the
        // 660 wide panel. A sixth amount would start at 650 and need a wider panel.
        UIButton& button = UIKit::ImageButton(
            inOptions, "BTN_Option_" + std::to_string(i),
            UiRect::At(Anchor::MiddleLeft, {20 + 126.0f * static_cast<float>(i), 0}, {110, 100}),
            "Button_Gray");
        Engine::UiBuilder onOption = ui.Under(button.GetNode());
        Engine::Label& value =
            UIKit::Value(onOption, "LBL_Value", UiRect::Inset(4, 4, 4, 14), 52, Engine::Color::White());
        value.SetBold(true);
        _options.push_back({&button, &value});
    }
}

void AutoForgePopup::OnAwake() {
    _BTN_Close->OnButtonReleased.Subscribe([this] { ClosePopupUI(); });
    _BTN_Start->OnButtonReleased.Subscribe([this] { OnStart(); });
    _BTN_Dropdown->OnButtonReleased.Subscribe([this] { TogglePanel(); });
    // The index is captured by value, as i no longer exists when a click arrives. It selects the
    // entry at the same position in _amounts.
    for (std::size_t i = 0; i < _options.size(); ++i)
        _options[i].BTN_Option->OnButtonReleased.Subscribe([this, i] { OnOptionSelected(i); });
    SetPanel(false);
    RefreshRows();
    RefreshOptions();
}

// Follows the current forge level to its rate list. If the level, the table or its entry is
// missing, the list is null and all rows are locked. With rates {70, 30, 0}, rows 0 and 1 can be
// toggled, row 2 is locked for its zero rate and rows 3 to 6 because they lie past the end of the
// list.
void AutoForgePopup::RefreshRows() {
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    const auto* level = forge.CurrentLevelData();
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<ForgeWeight_RarityTable>();
    const auto* weights = level && table ? table->GetData(level->Weight_rarity()) : nullptr;
    const std::vector<int>* list = weights ? &weights->RateList() : nullptr;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const bool drawn = list && i < list->size() && (*list)[i] > 0;
        const auto rarity = static_cast<Enums::ERarityType>(i);
        _rows[i].BTN_Toggle->SetInteractable(drawn);
        // A rarity the forge cannot make is not for the player to choose either.
        if (auto* body = _rows[i].BTN_Toggle->GetNode().GetComponent<UIButton>())
            body->SetInteractable(drawn);
        // On means keep, while the set holds the rarities not to keep, hence the test for absence.
        _rows[i].BTN_Toggle->SetIsOn(forge.AutoUnkeepRarities.count(rarity) == 0);
        _rows[i].LBL_Prob->SetText(ForgeUpgradePopup::ToPercent(list, i));
    }
}

void AutoForgePopup::RefreshOptions() {
    // BuildOptions makes one option per amount, so i is a valid index into both.
    for (std::size_t i = 0; i < _options.size(); ++i)
        _options[i].LBL_Value->SetText(std::to_string(_amounts[i]));
    _LBL_Amount->SetText(std::to_string(SystemRegistry::Get<ForgeSystem>().AutoBatchAmount));
}

void AutoForgePopup::OnOptionSelected(std::size_t i) {
    // Option 2 gives a batch of 3; an index past the end of _amounts falls back to 1.
    const int amount = i < _amounts.size() ? _amounts[i] : 1;
    SystemRegistry::Get<ForgeSystem>().AutoBatchAmount = amount;
    _LBL_Amount->SetText(std::to_string(amount));
    SetPanel(false);
}

void AutoForgePopup::TogglePanel() { SetPanel(!_isPanelOpen); }

void AutoForgePopup::SetPanel(bool open) {
    _isPanelOpen = open;
    _OBJ_OptionPanel->SetActive(open);
    auto sequence = TweenUtil::Restart(_arrowSequence, *this);
    // Starts from the angle shown now, not from the far end. A click while the arrow stands at 120
    // degrees turns it back from 120 instead of jumping to 180 first.
    sequence->Append(Engine::Tween::Value(_arrowAngle, open ? 180.0f : 0.0f, ArrowTime,
                                          [this](float degrees) { SetArrowAngle(degrees); }));
}

void AutoForgePopup::SetArrowAngle(float degrees) {
    _arrowAngle = degrees;
    // The cosine acts as the visible height of the arrow: 1 at 0 degrees, 0.5 at 60, about 0 at 90
    // and -1 at 180. Its sign picks the sprite and its size the vertical scale, so 120 degrees
    // shows the up arrow at half height. The floor of 0.05 keeps a thin edge visible at the middle
    // of the turn.
    const float facing = std::cos(degrees * std::numbers::pi_v<float> / 180.0f);
    _IMG_Arrow->SetSprite(facing >= 0.0f ? _arrowDown : _arrowUp);
    _IMG_Arrow->GetNode().SetLocalScale({1.0f, std::max(std::abs(facing), 0.05f)});
}

void AutoForgePopup::OnStart() {
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    // The set is rebuilt from the toggles, so a rarity switched back on since the last start drops
    // out.
    forge.AutoUnkeepRarities.clear();
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const UIToggle& toggle = *_rows[i].BTN_Toggle;
        // Locked rows are skipped: a rarity that the current level cannot produce never enters the
        // set, even if its toggle is off.
        if (toggle.Interactable() && !toggle.IsOn())
            forge.AutoUnkeepRarities.insert(static_cast<Enums::ERarityType>(i));
    }
    // Raised after the set is complete, so auto mode does not begin with half of the choices.
    forge.IsInAutoMode = true;
    ClosePopupUI();
}

} // namespace Brimhold::UI
