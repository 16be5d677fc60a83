#pragma once
#include "UIs/UIBase.hpp"

#include <string>

namespace Engine {
class Image;
class Label;
class Node;
} // namespace Engine

namespace Brimhold {
class ShopItemData;
}

namespace Brimhold::UI {

class UIButton;

// A shop tile: one currency for another, after a confirmation. The price is checked before the
// confirmation and again when it is confirmed, since the wallet may have changed meanwhile.
class Product : public UIBase {
public:
    static constexpr const char* NotEnoughKey = "lkey_not_enough_currency";
    static constexpr const char* BuyEventPrefix = "shop_buy_";
    static constexpr float Width = 260.0f;
    static constexpr float Height = 350.0f;

    // Lays out a tile under `parent` (a grid) and returns its view; Init binds a product.
    static Product& Build(Engine::Node& parent, const std::string& name);

    void Init();
    void Init(int productId);
    int ProductId() const { return _productId; }

    void SetParts(UIButton* body, Engine::Image* image, Engine::Label* product, Engine::Label* price,
                  int productId = 0) {
        _BTN_Body = body;
        _IMG_Product = image;
        _LBL_Product = product;
        _LBL_Price = price;
        _productId = productId;
    }

private:
    void Purchase();
    static void Buy(const ShopItemData& item);
    static void ShowNotEnough();

    void ShowPriceIcon();

    int _productId = 0;
    Engine::Image* _IMG_Price = nullptr;
    UIButton* _BTN_Body = nullptr;
    Engine::Image* _IMG_Product = nullptr;
    Engine::Label* _LBL_Product = nullptr;
    Engine::Label* _LBL_Price = nullptr;
    const ShopItemData* _data = nullptr;
};

} // namespace Brimhold::UI
