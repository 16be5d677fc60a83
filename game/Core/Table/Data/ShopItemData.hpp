#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include <string>

namespace Brimhold {

class RowReader;

// One shop product. Keyed by the product id; the shop shows DataList in order.
class ShopItemData {
public:
    int Id() const { return _id; }
    Enums::ECurrencyType RewardCurrencyId() const { return _rewardCurrencyId; }
    int LevelValue() const { return _levelValue; }
    int RewardAmount() const { return _rewardAmount; }
    Enums::ECurrencyType PriceCurrencyId() const { return _priceCurrencyId; }
    int PriceAmount() const { return _priceAmount; }
    int DiscountRate() const { return _discountRate; }
    const std::string& Icon() const { return _icon; }

    // Reads one row of the table asset; a bad column throws, naming the file, the row and the column.
    static ShopItemData Read(RowReader& row);

private:
    int _id = 0;
    Enums::ECurrencyType _rewardCurrencyId{};
    int _levelValue = 0;
    int _rewardAmount = 0;
    Enums::ECurrencyType _priceCurrencyId{};
    int _priceAmount = 0;
    int _discountRate = 0;
    std::string _icon;
};

} // namespace Brimhold
