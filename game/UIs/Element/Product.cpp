/*
 * Sells a table-defined amount of one currency for another. Build lays out the tile, Init binds a
 * table row and hooks the button, and a tap runs Purchase, which checks the price and opens a
 * confirmation. Confirming calls Buy, which spends, credits, shows the reward and logs the sale.
 * Buy is static and works from the row alone, so the steps after the tap do not touch the tile.
 */
#include "UIs/Element/Product.hpp"
#include "Common/Utils/IconUtil.hpp"
#include "Core/@System/Analytics/AnalyticsSystem.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/ShopItemTable.hpp"
#include "UIs/Element/CurrencyIcon.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Popup/ConfirmPopup.hpp"
#include "UIs/Popup/RewardClaimPopup.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "core/Ref.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

Product& Product::Build(Engine::Node& parent, const std::string& name) {
    Engine::Node& root = Engine::UiBuilder(parent).Image(
        name, UiRect::At(Anchor::Center, {}, {Width, Height}), UIKit::Common("PanelDark"));
    // Inactive until the button and the tile have their parts, so neither is enabled half set up.
    root.SetActive(false);
    Engine::UiBuilder ui(root);
    Engine::Node& image =
        ui.Image("IMG_Product", UiRect::At(Anchor::TopCenter, {0, -24}, {190, 190}), nullptr);
    image.GetComponent<Engine::Image>()->SetPreserveAspect(true);
    // The picture ignores raycasts so that it does not catch taps meant for the tile's own image,
    // which is the button's body.
    image.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    Engine::Label& amount =
        UIKit::Value(ui, "LBL_Product", UiRect::At(Anchor::TopCenter, {0, -206}, {240, 56}), 44, UIKit::Gold);
    amount.SetBold(true);
    Engine::Node& price = ui.Image("IMG_PriceBack", UiRect::At(Anchor::BottomCenter, {0, 16}, {228, 76}),
                                   UIKit::Common("Button_Orange"));
    Engine::UiBuilder onPrice = ui.Under(price);
    Engine::Node& priceIcon =
        onPrice.Image("IMG_Price", UiRect::At(Anchor::MiddleLeft, {12, 0}, {56, 56}), nullptr);
    priceIcon.GetComponent<Engine::Image>()->SetPreserveAspect(true);
    Engine::Label& priceText =
        UIKit::Value(onPrice, "LBL_Price", UiRect::Inset(70, 4, 10, 8), 38, Engine::Color::White());
    priceText.SetBold(true);
    auto& body = root.AddComponent<UIButton>();
    body.SetBody(root.GetComponent<Engine::Image>());
    auto& product = root.AddComponent<Product>();
    product.SetParts(&body, image.GetComponent<Engine::Image>(), &amount, &priceText);
    // SetParts has no parameter for the price icon, so it is assigned directly; a tile wired
    // through SetParts alone has none, and ShowPriceIcon skips it.
    product._IMG_Price = priceIcon.GetComponent<Engine::Image>();
    root.SetActive(true);
    return product;
}

// Binds the id already held, such as one given to SetParts.
void Product::Init() { Init(_productId); }

void Product::Init(int productId) {
    _productId = productId;
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<ShopItemTable>();
    _data = table ? table->GetData(productId) : nullptr;
    // An unknown id leaves the old picture and texts in place, but _data is now null, so a tap
    // that still arrives ends at once in Purchase.
    if (!_data) return;
    if (_IMG_Product) _IMG_Product->SetSprite(IconUtil::Load(_data->Icon()));
    if (_LBL_Product) _LBL_Product->SetText(std::to_string(_data->RewardAmount()));
    if (_LBL_Price) _LBL_Price->SetText(std::to_string(_data->PriceAmount()));
    ShowPriceIcon();
    if (!_BTN_Body) return;
    // Init can run again on the same tile; without the clear, handlers would pile up and one tap
    // would call Purchase several times. It also drops listeners added elsewhere, so those must be
    // added after Init.
    _BTN_Body->ClearReleasedEvent();
    _BTN_Body->OnButtonReleased.Subscribe([this] { Purchase(); });
}

void Product::ShowPriceIcon() {
    // Reads _data without a test, so it may be called only once Init has found a row.
    if (_IMG_Price) _IMG_Price->SetSprite(CurrencyIcon::Of(_data->PriceCurrencyId()));
}

void Product::ShowNotEnough() {
    if (auto* toast = SystemRegistry::Get<UISystem>().ShowToast<ToastBase>()) toast->SetText(NotEnoughKey);
}

void Product::Purchase() {
    if (!_data) return;
    // This early check spares the player a confirmation that could not succeed; no currency is
    // taken until Buy.
    if (!SystemRegistry::Get<CurrencySystem>().CanSpend(_data->PriceCurrencyId(), _data->PriceAmount()))
        return ShowNotEnough();
    auto* confirm = SystemRegistry::Get<UISystem>().OpenPopup<ConfirmPopup>();
    if (!confirm) return;
    // The confirmation may outlive this tile: the purchase needs only the row, which lives for
    // the process, and the popup is held weakly.
    const ShopItemData* data = _data;
    Engine::Ref<ConfirmPopup> popup(confirm);
    confirm->Init(
        "lkey_buy", "lkey_buy_confirmation_text", "lkey_buy",
        [data, popup] {
            // Buy runs before the close, so its reward popup or toast is requested while the
            // confirmation is still open. The confirmation then closes whether or not the purchase
            // succeeded.
            Buy(*data);
            if (auto* p = popup.Get()) p->ClosePopupUI();
        },
        "lkey_cancel",
        [popup] {
            if (auto* p = popup.Get()) p->ClosePopupUI();
        });
}

void Product::Buy(const ShopItemData& item) {
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    // TrySpend does the deduction and is reached only if CanSpend agrees. If the wallet held 60 at
    // the tap but 40 now, a price of 50 ends in the toast with nothing spent or credited.
    if (!wallet.CanSpend(item.PriceCurrencyId(), item.PriceAmount()) ||
        !wallet.TrySpend(item.PriceCurrencyId(), item.PriceAmount()))
        return ShowNotEnough();
    const Reward reward(item.RewardCurrencyId(), item.RewardAmount());
    // Credited before the popup is requested, so the currency arrives even if no popup opens.
    wallet.Add(reward.Currency, reward.Amount);
    if (auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<RewardClaimPopup>())
        popup->Init(reward, std::string());
    // Failed purchases have returned by now, so just completed ones are logged; item 7 gives
    // "shop_buy_7".
    SystemRegistry::Get<AnalyticsSystem>().LogEvent(BuyEventPrefix + std::to_string(item.Id()));
}

} // namespace Brimhold::UI
