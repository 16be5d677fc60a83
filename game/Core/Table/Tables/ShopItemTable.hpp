#pragma once
#include "Core/Table/Data/ShopItemData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The ShopItemData rows. Keyed by the product id; the shop shows DataList in order.
class ShopItemTable : public Table<ShopItemData, int> {
public:
    std::string_view TypeName() const override { return "ShopItemTable"; }
};

} // namespace Brimhold
