#pragma once
#include "UIs/Popup/UIPopup.hpp"
#include <vector>

namespace Engine {
class Node;
}

namespace Brimhold::UI {

class Product;
class UIButton;

// The shop: its tiles bound to the shop table's rows in table order each time it is shown. The
// purchase is each tile's own.
class ShopPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "ShopPopup";
    // Tiles the template holds; rows beyond them are not shown.
    static constexpr int ProductCount = 8;

    static Engine::Node& Build(Engine::Node& parent);

    const std::vector<Product*>& Products() const { return _products; }

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void BindProducts();

    std::vector<Product*> _products;
    UIButton* _BTN_Close = nullptr;
};

} // namespace Brimhold::UI
