/*
 * Shows one currency's icon and keeps its amount label on the wallet's total while enabled.
 */
#include "UIs/Element/CurrencyBox.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "UIs/Element/CurrencyIcon.hpp"
#include "UIs/Module/LabelValueChanger.hpp"
#include "render/Sprite.hpp"
#include "ui/Image.hpp"

namespace Brimhold::UI {

void CurrencyBox::OnEnable() {
    // The icon is set before the auto-dispatch test, so a box whose amount is driven from outside
    // still gets it.
    if (auto icon = CurrencyIcon::Of(_currencyType); icon && _IMG_Icon) _IMG_Icon->SetSprite(icon);
    if (!_autoDispatch || !_LBL_Amount) return;
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    _token = wallet.OnCurrencyChanged.Subscribe(_currencyType,
                                                [this](int total) { _LBL_Amount->SetAmount(total); });
    // The event reports only later changes, so the present total is read here.
    _LBL_Amount->SetAmount(static_cast<int>(wallet.Get(_currencyType)), 0.0f);
}

void CurrencyBox::OnDisable() {
    SystemRegistry::Get<CurrencySystem>().OnCurrencyChanged.Unsubscribe(_token);
    _token = {};
}

} // namespace Brimhold::UI
