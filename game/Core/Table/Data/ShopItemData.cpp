/*
 * Reads one shop product as two pairs of currency and amount, what the buyer gets and what it
 * costs, plus its other columns.
 */
#include "Core/Table/Data/ShopItemData.hpp"
#include "Core/Table/Scripts/RowReader.hpp"

namespace Brimhold {

ShopItemData ShopItemData::Read(RowReader& row) {
    ShopItemData data;
    data._id = row.Int("Id");
    data._rewardCurrencyId = row.Enum<Enums::ECurrencyType>("RewardCurrencyId");
    data._levelValue = row.Int("LevelValue");
    data._rewardAmount = row.Int("RewardAmount");
    data._priceCurrencyId = row.Enum<Enums::ECurrencyType>("PriceCurrencyId");
    data._priceAmount = row.Int("PriceAmount");
    // Stored as a whole number; no price is worked out from it here.
    data._discountRate = row.Int("DiscountRate");
    data._icon = row.Text("Icon");
    return data;
}

} // namespace Brimhold
