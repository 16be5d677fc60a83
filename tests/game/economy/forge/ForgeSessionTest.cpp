/*
 * Starts a whole headless game session and follows forged items from the forge to their pictures
 * and their sale. The session has to be running before the systems are fetched from the registry.
 * The forged ids and the worn starting weapon go through the same sprite checks, then the first
 * pending item is sold and the wallet, inventory and pending list are compared with their state
 * before.
 */
#include "Common/Utils/ForgeUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "render/Sprite.hpp"
#include "support/GameSession.hpp"
#include "support/TempFolder.hpp"
#include <gtest/gtest.h>

using namespace Brimhold;

// The real game, headless, over the built assets: forged items come with the sprites the screens
// and the hero's outfit show, and a sale pays into the wallet.
TEST(ForgeSession, ForgedItemsShowTheirIconAndOutfitAndSellForGold) {
    TestSupport::TempFolder data;
    TestSupport::GameSession game(data.Path());
    const auto started = game.Run("frames 3\nwait-real 2\n");
    ASSERT_TRUE(started.ok) << started.error;

    auto& inventory = SystemRegistry::Get<EquipmentSystem>();
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    int weapon = 0;
    ASSERT_TRUE(SystemRegistry::Get<LoadoutSystem>().TryGet(Enums::EEquipmentSlotType::Weapon, weapon));
    forge.Forge(4);
    std::vector<int> ids = forge.ForgeSlots();
    ids.push_back(weapon);
    for (int id : ids) {
        const auto item = inventory.Get(id);
        ASSERT_TRUE(item) << id;
        EXPECT_TRUE(item->Sprite()) << item->Data().Sprite();
        EXPECT_TRUE(item->Outfit()) << RuntimeEquipmentData::OutfitPath(item->Data().Sprite());
    }

    const int gold = SystemRegistry::Get<CurrencySystem>().Get(Enums::ECurrencyType::Gold);
    const int sold = forge.ForgeSlots().front();
    // The price is read before the sale, because Sell removes the item from the inventory.
    const int price = inventory.Get(sold)->Data().Price();
    ForgeUtil::Sell(sold);
    // A lower bound, since the hero's coin bonus can lift the payment above the table price.
    EXPECT_GE(SystemRegistry::Get<CurrencySystem>().Get(Enums::ECurrencyType::Gold), gold + price);
    EXPECT_FALSE(inventory.Contains(sold));
    EXPECT_EQ(forge.ForgeSlots().size(), 3u);
}
