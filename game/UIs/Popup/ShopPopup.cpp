/*
 * Builds a fixed set of product tiles once and rebinds them to the shop table whenever the screen
 * is enabled. Build creates the tiles inside a three-column grid and keeps pointers to them;
 * BindProducts later pairs tile and row by index, so no tile is created or destroyed while the
 * shop is in use.
 */
#include "UIs/Popup/ShopPopup.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/ShopItemTable.hpp"
#include "UIs/Element/Product.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "scene/Node.hpp"
#include "ui/GridLayout.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"
#include <string>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

Engine::Node& ShopPopup::Build(Engine::Node& parent) {
    auto frame = UIKit::Popup(parent, TypeName, {940, 1420});
    Engine::UiBuilder ui(*frame.panel);
    UIKit::Title(ui, "lkey_shop");
    UIButton& close = UIKit::CloseButton(ui);
    Engine::Node& grid = ui.Empty("OBJ_Products", UiRect::Inset(40, 170, 40, 40));
    auto& layout = grid.AddComponent<Engine::GridLayout>();
    layout.SetCellSize({Product::Width, Product::Height});
    layout.SetCellSpacing({30, 40});
    layout.SetColumns(3);
    layout.SetChildAlignment(Engine::LayoutGroup::Alignment::UpperCenter);
    auto& popup = frame.root->AddComponent<ShopPopup>();
    // With eight tiles and three columns the grid fills as 3, 3 and 2.
    for (int i = 0; i < ProductCount; ++i)
        popup._products.push_back(&Product::Build(grid, "Product_" + std::to_string(i)));
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);
    popup._BTN_Close = &close;
    return *frame.root;
}

void ShopPopup::OnAwake() {
    if (_BTN_Close) _BTN_Close->OnButtonReleased.Subscribe([this] { ClosePopupUI(); });
}

void ShopPopup::OnEnable() { BindProducts(); }

void ShopPopup::BindProducts() {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<ShopItemTable>();
    // Without a table the tiles keep whatever state they had.
    if (!table) return;
    const auto& rows = table->DataList();
    for (std::size_t i = 0; i < _products.size(); ++i) {
        // A tile is hidden when the table has no row at its index or the row there is null. With
        // five valid rows, tiles 0 to 4 are shown and 5 to 7 hidden.
        const bool shown = i < rows.size() && rows[i];
        _products[i]->GetNode().SetActive(shown);
        if (shown) _products[i]->Init(rows[i]->Id());
    }
}

void ShopPopup::OnDestroy() {
    // Drops the handler that captures this popup.
    if (_BTN_Close) _BTN_Close->ClearReleasedEvent();
}

} // namespace Brimhold::UI
