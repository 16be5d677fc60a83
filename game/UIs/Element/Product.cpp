#include "UIs/Element/Product.hpp"
#include "Common/Utils/IconUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/ShopItemTable.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Popup/ConfirmPopup.hpp"
#include "UIs/Popup/RewardClaimPopup.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "core/Ref.hpp"
#include "render/Sprite.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"

namespace Brimhold::UI {

void Product::Init() { Init(_productId); }

void Product::Init(int productId) {
    _productId = productId;
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<ShopItemTable>();
    _data = table ? table->GetData(productId) : nullptr;
    if (!_data) return;
    if (_IMG_Product) _IMG_Product->SetSprite(IconUtil::Load(_data->Icon()));
    if (_LBL_Product) _LBL_Product->SetText(std::to_string(_data->RewardAmount()));
    if (_LBL_Price) _LBL_Price->SetText(std::to_string(_data->PriceAmount()));
    if (!_BTN_Body) return;
    _BTN_Body->ClearReleasedEvent();
    _BTN_Body->OnButtonReleased.Subscribe([this] { Purchase(); });
}

void Product::ShowNotEnough() {
    if (auto* toast = SystemRegistry::Get<UISystem>().ShowToast<ToastBase>()) toast->SetText(NotEnoughKey);
}

void Product::Purchase() {
    if (!_data) return;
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
    if (!wallet.CanSpend(item.PriceCurrencyId(), item.PriceAmount()) ||
        !wallet.TrySpend(item.PriceCurrencyId(), item.PriceAmount()))
        return ShowNotEnough();
    const Reward reward(item.RewardCurrencyId(), item.RewardAmount());
    wallet.Add(reward.Currency, reward.Amount);
    if (auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<RewardClaimPopup>())
        popup->Init(reward, std::string());
}

} // namespace Brimhold::UI
