/*
 * Declares a currency counter that takes its icon, label and currency through SetParts and follows
 * the wallet between OnEnable and OnDisable.
 */
#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include "Common/Utils/EventDictionaryWrapper.hpp"
#include "UIs/UIBase.hpp"

namespace Engine {
class Image;
}

namespace Brimhold::UI {

class LabelValueChanger;

// A currency counter: the currency's icon and its amount, counting to each new total.
class CurrencyBox : public UIBase {
public:
    // Call this before the component is enabled: it only stores the values, and OnEnable is what
    // loads the icon and subscribes for the type.
    void SetParts(Engine::Image* icon, LabelValueChanger* amount, Enums::ECurrencyType type,
                  bool autoDispatch = true) {
        _IMG_Icon = icon;
        _LBL_Amount = amount;
        _currencyType = type;
        _autoDispatch = autoDispatch;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Image* _IMG_Icon = nullptr;
    LabelValueChanger* _LBL_Amount = nullptr;
    Enums::ECurrencyType _currencyType = Enums::ECurrencyType::Gold;
    bool _autoDispatch = true;
    // Kept from OnEnable so that OnDisable can end the same subscription.
    EventDictionaryWrapper<Enums::ECurrencyType, int>::Token _token{};
};

} // namespace Brimhold::UI
