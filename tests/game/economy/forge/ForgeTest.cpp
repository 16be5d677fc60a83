/*
 * Covers the forge from the random draws of an item to its sale. Items get their ids from the
 * inventory and wait in the forge's pending list until they are equipped, swapped, removed or
 * sold, while events and the dirty flag of the save report the changes. Tests of exact results
 * script each random draw, and tests of distribution fix a seed. Loadout() is usually called first
 * so that the starting weapon takes instance 1 and its slot before anything is forged, and table
 * edits come before that call so that the systems load them.
 */
#include "Common/Utils/ForgeUtil.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "ForgeWorld.hpp"
#include "game/data/ScriptedRandom.hpp"
#include <limits>
#include <map>

using namespace Brimhold;
using Brimhold::Enums::ECurrencyType;
using Brimhold::Enums::EEquipmentSlotType;
using Brimhold::Enums::EModifierType;
using Brimhold::Enums::EStatType;
using ForgeTests::Json;

namespace {

class Forging : public ForgeTests::World {
protected:
    // Counts the forge's events in the order they come.
    void Listen() {
        // Calling Forge() here also starts the forge if nothing has yet. Tests that want just the
        // events of one action call Listen() after their setup.
        subscriptions.push_back(Forge().OnForged.SubscribeScoped(
            [this](int amount) { events.push_back("forged " + std::to_string(amount)); }));
        subscriptions.push_back(
            Forge().OnForgeSlotChanged.SubscribeScoped([this](const std::vector<std::int32_t>& slots) {
                events.push_back("slots " + std::to_string(slots.size()));
            }));
        subscriptions.push_back(ForgeUtil::OnSold.SubscribeScoped([this] { events.push_back("sold"); }));
    }

    // Forges one item with every draw scripted: a Common helmet from pool index 0 whose level
    // comes from levelDraw and which gets no sub stat.
    std::shared_ptr<const RuntimeEquipmentData> ForgeCommonHelmet(float levelDraw) {
        // Draws are taken in exactly this order, integers and unit values each from their own
        // list. The caller must have created the loadout with its weapon worn and the helmet slot
        // empty, or the item goes to another slot. Since the helmet stays pending, repeated calls
        // keep forging helmets.
        BrimholdTest::ScriptedRandom random;
        random.Int(0).Int(0); // alias column, pool index
        random.Unit(0.0f).Unit(levelDraw).Unit(0.9f).Unit(
            0.5f); // alias keep, level, one sub-stat try, Health roll
        Forge().Forge(1);
        EXPECT_TRUE(random.Exhausted());
        return Inventory().Get(Forge().ForgeSlots().back());
    }

    // Equips a pending item as the compare screen does over an empty slot.
    static void EquipPending(int instanceId) {
        // Equipping does not take the item off the pending list, so that is done as a second step.
        Loadout().Equip(instanceId);
        Forge().RemoveSlot(instanceId);
    }

    std::vector<std::string> events;
    std::vector<Engine::ScopedSubscription> subscriptions; // last: ends before events goes
};

} // namespace

TEST_F(Forging, OnAFreshSaveEveryItemGoesToTheFirstEmptySlotInTheForgesOrder) {
    Loadout(); // the starting weapon (instance 1) is worn
    Listen();
    Forge().Forge(5);
    EXPECT_EQ(Forge().ForgeSlots(), (std::vector<std::int32_t>{2, 3, 4, 5, 6}));
    for (int id : Forge().ForgeSlots()) EXPECT_EQ(SlotOf(id), EEquipmentSlotType::Helmet) << "item " << id;
    EXPECT_EQ(events, (std::vector<std::string>{"forged 5", "slots 5"}));
    EXPECT_TRUE(Saves().IsDirty("ForgeDTO"));

    std::vector<EEquipmentSlotType> order;
    EquipPending(2);
    // Each round forges two items and wears the second, which fills the slot and moves the forge
    // on to the next empty one. The first stays pending. The comparison with the entry before the
    // last shows that the slot is chosen for the whole batch and not again after each item.
    for (int i = 0; i < 5; ++i) {
        Forge().Forge(2);
        const int newest = Forge().ForgeSlots().back();
        EXPECT_EQ(SlotOf(newest), SlotOf(Forge().ForgeSlots()[Forge().ForgeSlots().size() - 2]))
            << "one batch, one slot";
        order.push_back(SlotOf(newest));
        EquipPending(newest);
    }
    EXPECT_EQ(order, (std::vector<EEquipmentSlotType>{EEquipmentSlotType::Robe, EEquipmentSlotType::Boots,
                                                      EEquipmentSlotType::Gloves, EEquipmentSlotType::Ring,
                                                      EEquipmentSlotType::Pendant}))
        << "the weapon slot is skipped: the starting weapon fills it";
}

TEST_F(Forging, WithEverySlotWornTheSlotIsDrawnUniformlyAndNeverAWing) {
    Loadout();
    for (EEquipmentSlotType slot :
         {EEquipmentSlotType::Helmet, EEquipmentSlotType::Robe, EEquipmentSlotType::Boots,
          EEquipmentSlotType::Gloves, EEquipmentSlotType::Ring, EEquipmentSlotType::Pendant}) {
        Forge().Forge(1);
        ASSERT_EQ(SlotOf(Forge().ForgeSlots().back()), slot);
        EquipPending(Forge().ForgeSlots().back());
    }
    RandomUtil::SetSeed(20250310);
    // With seven slots each expects 1400 / 7 = 200 items. The standard deviation is about 13, so
    // the limits of 140 and 260 leave more than four deviations on both sides, and the fixed seed
    // keeps the result repeatable. SlotOf answers Wing for an id the inventory doesn't have, so a
    // lost item would fail the Wing check too.
    Forge().Forge(1400);
    std::map<EEquipmentSlotType, int> counts;
    for (int id : Forge().ForgeSlots()) ++counts[SlotOf(id)];
    EXPECT_EQ(counts.count(EEquipmentSlotType::Wing), 0u);
    ASSERT_EQ(counts.size(), 7u);
    for (const auto& [slot, count] : counts) {
        EXPECT_GT(count, 140) << "slot " << static_cast<int>(slot);
        EXPECT_LT(count, 260) << "slot " << static_cast<int>(slot);
    }
}

// Level 0 draws rarities 9000 : 1000 (Common : Uncommon) and item levels from 1 to 4 with mode 2.
TEST_F(Forging, DrawsSlotRarityIdLevelAndStatsInTheirFixedOrder) {
    Loadout();
    BrimholdTest::ScriptedRandom random;
    // The 0.7 comes from the alias method: Uncommon has 1000 of 10000 weight, and times 7 columns
    // that is 0.7 of its own column. A unit draw below it keeps the column, and one above it would
    // go to the column's alias.
    random.Int(1).Int(1); // alias column 1 (Uncommon, kept below 0.7), the second id of the pool
    random
        .Unit(0.5f)   // alias: keep column 1
        .Unit(0.625f) // level: 4 - sqrt(2 x 3 x 0.375) = 2.5, to even: 2
        .Unit(0.5f)   // the one sub-stat try of Uncommon succeeds (0.5 >= 0.5)
        .Unit(0.5f)   // main stat: Health
        .Unit(0.3f)   // sub stat Armor: 0.3 > 1/4, not taken
        .Unit(0.2f)   // sub stat BlockChance: 0.2 <= 1/3, taken
        .Unit(1.0f);  // its roll
    Forge().Forge(1);
    EXPECT_TRUE(random.Exhausted()) << "no draw more than the steps ask for";
    // The bounds are half-open: {0, 7} can give 0 to 6, and {0, 2} picks one of two ids.
    EXPECT_EQ(random.IntBounds(), (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 7}, {0, 2}}))
        << "7 rarity columns; the pool of Uncommon helmets is 11100 and 11101";

    const auto item = Inventory().Get(Forge().ForgeSlots().back());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Id(), 11101);
    EXPECT_EQ(item->Level(), 2);
    ASSERT_EQ(item->Stats().size(), 2u);
    EXPECT_EQ(item->Stats()[0].StatType, EStatType::Health);
    // Health at level 2 is 30 x (1 + 0.15 x 2) = 39, and a draw of 0.5 is the middle of the 0.85
    // to 1.15 range, so the factor is 1.
    EXPECT_NEAR(item->Stats()[0].Value, 30.0f * 1.3f * 1.0f, 1e-3f);
    EXPECT_FALSE(item->Stats()[0].IsPercent);
    EXPECT_EQ(item->Stats()[1].StatType, EStatType::BlockChance);
    // Its draw of 1 takes the top of the range, 1.15, which gives about 0.01397.
    EXPECT_NEAR(item->Stats()[1].Value, 0.012f * 1.012f * 1.15f, 1e-6f);
    EXPECT_TRUE(item->Stats()[1].IsPercent);
}

TEST_F(Forging, ItemLevelsComeFromTheTriangularDrawRoundedHalfToEven) {
    Loadout();
    // For levels 1 to 4 with mode 2 the two halves of the triangle meet at a draw of (2 - 1) / (4
    // - 1) = 1/3. Below it the level is 1 + sqrt(3 x draw), above it 4 - sqrt(6 x (1 - draw)). So
    // 0.3 uses the first formula and 0.625 the second.
    const std::pair<float, int> cases[] = {
        {0.0f, 1}, {0.3f, 2}, {0.625f, 2},
        {0.9f, 3}, {1.0f, 4}, // 1 + sqrt(0.9) = 1.95; 2.5 -> 2; 4 - sqrt(0.6) = 3.23
    };
    for (const auto& [draw, level] : cases) {
        const auto item = ForgeCommonHelmet(draw);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Level(), level) << "draw " << draw;
        EXPECT_EQ(item->Id(), 11000);
        EXPECT_EQ(item->Stats().size(), 1u);
    }
}

TEST_F(Forging, SubStatTriesFollowTheRaritysChanceAndEachSubStatIsTakenAtMostOnceInListOrder) {
    assets.EditRow("RarityTable", 0, [](Json& row) {
        row["MaxStatCount"] = 6; // more tries than the helmet has sub stats
        row["StatChance"] = 1.0;
    });
    assets.EditRow("ForgeWeight_RarityTable", 0,
                   [](Json& row) { row["RateList"] = Json::array({5}); }); // Common only
    Loadout();
    RandomUtil::SetSeed(7);
    // All six tries succeed at chance 1, but the helmet lists four sub stats, so the count is
    // capped there. With Health in front each item has five stats, whatever the seed.
    Forge().Forge(20);
    for (int id : Forge().ForgeSlots()) {
        const auto item = Inventory().Get(id);
        ASSERT_TRUE(item);
        std::vector<EStatType> types;
        for (const auto& stat : item->Stats()) types.push_back(stat.StatType);
        EXPECT_EQ(types, (std::vector<EStatType>{EStatType::Health, EStatType::Armor, EStatType::BlockChance,
                                                 EStatType::SkillCooldown, EStatType::Luck}));
    }
}

TEST_F(Forging, AChanceOfZeroSucceedsOnlyOnADrawOfExactlyZeroAndTheLastSubStatsFillTheCount) {
    assets.EditRow("RarityTable", 0, [](Json& row) {
        row["MaxStatCount"] = 2;
        row["StatChance"] = 0.0;
    });
    Loadout();
    BrimholdTest::ScriptedRandom random;
    random.Int(0).Int(0);
    random.Unit(0.0f).Unit(0.5f);
    // A try succeeds when the draw is not above the chance, so 0 passes at chance 0 and 1e-7 does
    // not. One sub stat is then owed.
    random.Unit(0.0f).Unit(1e-7f);           // two tries: only the exact 0 succeeds
    random.Unit(0.5f);                       // Health
    // The chance is the number still owed over the number still listed. As the first three are
    // passed over it grows from 1/4 to 1/1, which guarantees that the owed stat is found by the
    // end of the list.
    random.Unit(1.0f).Unit(1.0f).Unit(1.0f); // Armor, BlockChance, SkillCooldown: chance 1/4, 1/3, 1/2
    random.Unit(1.0f).Unit(0.5f);            // Luck: chance 1/1 takes it even at 1; its roll
    Forge().Forge(1);
    EXPECT_TRUE(random.Exhausted());
    const auto item = Inventory().Get(Forge().ForgeSlots().back());
    ASSERT_TRUE(item);
    ASSERT_EQ(item->Stats().size(), 2u);
    EXPECT_EQ(item->Stats()[1].StatType, EStatType::Luck);
}

TEST_F(Forging, AForgeOfNothingStillSavesAndRaisesBothEvents) {
    Loadout();
    Saves().FlushAll();
    Listen();
    Forge().Forge(0);
    // A negative amount counts as 0, also in the event.
    Forge().Forge(-3);
    EXPECT_EQ(Inventory().Count(), 1u) << "only the starting weapon";
    EXPECT_EQ(events, (std::vector<std::string>{"forged 0", "slots 0", "forged 0", "slots 0"}));
    EXPECT_TRUE(Saves().IsDirty("ForgeDTO"));
}

TEST_F(Forging, PendingItemsAreReplacedOrRemovedOnlyWhenTheyArePending) {
    Loadout();
    Forge().Forge(3); // 2, 3, 4
    Saves().FlushAll();
    Listen();
    // 9 is not pending, so neither call may raise an event or mark the save, which was flushed
    // just before to make that visible.
    Forge().ChangeSlot(9, 1);
    Forge().RemoveSlot(9);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Saves().IsDirty("ForgeDTO"));

    Forge().ChangeSlot(3, 1); // the worn item takes the equipped one's place in the queue
    EXPECT_EQ(Forge().ForgeSlots(), (std::vector<std::int32_t>{2, 1, 4}));
    Forge().RemoveSlot(2);
    EXPECT_EQ(Forge().ForgeSlots(), (std::vector<std::int32_t>{1, 4}));
    EXPECT_EQ(events, (std::vector<std::string>{"slots 3", "slots 2"}));
    EXPECT_EQ(Flushed("ForgeDTO")["Slots"], (Json{1, 4}));
}

TEST_F(Forging, SellPricesRoundHalfToEvenAndSaturate) {
    struct Case {
        int price;
        float bonus;
        std::int32_t gold;
    };
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    // The payment is price x (1 + bonus), with halves going to the even neighbour: 7.5 gives 8,
    // while 4.5 gives 4 and 2.5 gives 2. Doubling the largest or smallest int stays at that limit,
    // infinity gives the largest and NaN gives 0.
    const Case cases[] = {
        {5, 0.5f, 8},
        {3, 0.5f, 4},
        {2, 0.25f, 2},
        {6, 0.25f, 8},
        {1, 0.0f, 1},
        {-3, 0.5f, -4},
        {max, 1.0f, max},
        {min, 1.0f, min},
        {10, std::numeric_limits<float>::infinity(), max},
        {10, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForgeUtil::SellPrice(c.price, c.bonus), c.gold) << c.price << " at bonus " << c.bonus;
}

// The hero's coin bonus is 0.5: a price of 5 pays 7.5, rounded to 8; a price of 3 pays 4.5, to 4.
TEST_F(Forging, SellingAPendingItemPaysTheBonusPriceAndRemovesItEverywhere) {
    // These are the Common and Uncommon helmets, the two rarities forge level 0 can draw. Pricing
    // them all at 5 makes the payment independent of the random draws.
    for (int id : {11000, 11001, 11100, 11101})
        assets.EditRow("EquipmentTable", id, [](Json& row) { row["Price"] = 5; });
    assets.EditRow("EquipmentTable", 12000, [](Json& row) { row["Price"] = 3; });
    Json hero = HeroConfig();
    hero["_coinBonus"] = 0.5;
    assets.overrides["Config/HeroConfig"] = hero;
    Loadout();
    Forge().Forge(2); // two helmets, 2 and 3
    Listen();

    // The pending list changes before OnSold is raised, so a listener to the sale already sees the
    // item gone.
    ForgeUtil::Sell(2);
    EXPECT_EQ(Wallet().Get(ECurrencyType::Gold), 8);
    EXPECT_EQ(Forge().ForgeSlots(), (std::vector<std::int32_t>{3}));
    EXPECT_FALSE(Inventory().Contains(2));
    EXPECT_EQ(events, (std::vector<std::string>{"slots 1", "sold"}));

    events.clear();
    ForgeUtil::Sell(2);
    // The overload taking an item gets an empty result here, as 2 has left the inventory, and must
    // ignore it.
    ForgeUtil::Sell(Inventory().Get(2));
    EXPECT_TRUE(events.empty()) << "an item that is gone sells for nothing";
    EXPECT_EQ(Wallet().Get(ECurrencyType::Gold), 8);

    // This robe goes straight into the inventory and was never pending, yet it can be sold: 8 + 4
    // = 12.
    const int robe = Inventory().Add(12000, 1, {});
    ForgeUtil::Sell(Inventory().Get(robe));
    EXPECT_EQ(Wallet().Get(ECurrencyType::Gold), 12);

    // The live bonus counts: a battle-time +0.25 on the hero makes the 5 pay 8.75, so 9.
    Loadout().Hero().Modifier()->Add(EStatType::CoinBonus, EModifierType::Add, 0.25f);
    ForgeUtil::Sell(3);
    // 5 x 1.75 = 8.75 is paid as 9, and 12 + 9 = 21.
    EXPECT_EQ(Wallet().Get(ECurrencyType::Gold), 21);
    EXPECT_TRUE(Forge().ForgeSlots().empty());
}

TEST_F(Forging, WhenEveryInstanceIdIsUsedTheForgeRefusesInsteadOfRepeatingOne) {
    // The weapon gets the largest int minus 1. The counter then stands at the largest int, which
    // is not handed out as an id.
    app.WriteSave("InventoryDTO", Json{{"NextInstanceId", std::numeric_limits<std::int32_t>::max() - 1},
                                       {"Items", Json::array()}});
    Loadout(); // the starting weapon takes the last id
    ASSERT_FALSE(Inventory().HasFreeInstanceIds());
    EXPECT_FALSE(Forge().CanForge());
    Listen();
    Forge().Forge(3);
    // The event carries the number of items really forged, 0, and not the 3 that were asked for.
    EXPECT_EQ(events, (std::vector<std::string>{"forged 0", "slots 0"}));
    EXPECT_EQ(Inventory().Count(), 1u);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "every item instance id has been used"));
}
