/*
 * Checks what the economy keeps between two launches of the game over one save folder. The first
 * test lets an earlier launch play and flush, then compares that launch's save files with the
 * systems of this launch and with the files it writes back. The other two put hand-made saves in
 * place and expect the forge to repair them as it loads. In each test the files have to exist
 * before the first system is asked for, because the systems take their state from them.
 */
#include "Common/Utils/ForgeUtil.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "ForgeWorld.hpp"
#include <fstream>
#include <limits>
#include <sstream>

using namespace Brimhold;
using Brimhold::Enums::ECurrencyType;
using ForgeTests::Json;

namespace {

class Relaunch : public ForgeTests::World {
protected:
    std::string Text(const std::string& key) const { return app.ReadText(key); }
};

// Builds the items from the live records in the shape of the save file. Json is an ordered_json,
// whose equality also compares key order, so the keys must be listed in the order the file uses.
Json ItemsInMemory() {
    Json items = Json::array();
    for (const auto& item : SystemRegistry::Get<EquipmentSystem>().Items()) {
        Json stats = Json::array();
        for (const auto& stat : item.Stats)
            stats.push_back({{"StatType", static_cast<int>(stat.StatType)},
                             {"Value", stat.Value},
                             {"ModifierType", static_cast<int>(stat.ModifierType)},
                             {"IsPercent", stat.IsPercent}});
        items.push_back(
            {{"InstanceId", item.InstanceId}, {"Id", item.Id}, {"Level", item.Level}, {"Stats", stats}});
    }
    return items;
}

// The file's items with each stat value read back as the 32-bit float the record holds.
Json AsStored(Json items) {
    // A decimal parsed as a double can differ from the same value held as a float. Narrowing and
    // widening it again gives exactly the double that ItemsInMemory gets from its float.
    for (auto& item : items)
        for (auto& stat : item["Stats"]) stat["Value"] = static_cast<float>(stat["Value"].get<double>());
    return items;
}

} // namespace

// An earlier launch forges, equips, sells and presses; this launch starts from its files.
TEST_F(Relaunch, InventoryAndForgeComeBackAsTheyWereSaved) {
    ASSERT_TRUE(RunEarlierLaunch([] {
        RandomUtil::SetSeed(99);
        Loadout();
        Forge().Forge(5); // helmets 2..6
        Loadout().Equip(2);
        Forge().RemoveSlot(2);
        ForgeUtil::Sell(3);
        Forge().Forge(2); // robes 7, 8
        Forge().Upgrade();
        Forge().Upgrade();
        Saves().FlushAll();
    }));
    // Both files are read before this launch touches a system, so they still hold what the earlier
    // launch wrote.
    const std::string inventoryText = Text("InventoryDTO");
    const std::string forgeText = Text("ForgeDTO");
    const Json inventory = Json::parse(inventoryText);
    const Json forge = Json::parse(forgeText);

    // The starting weapon took id 1, the helmets 2 to 6 and the robes 7 and 8. Selling 3 does not
    // give its id back.
    EXPECT_EQ(inventory["NextInstanceId"], 9);
    EXPECT_EQ(ItemsInMemory(), AsStored(inventory["Items"])) << "every id, level and stat value exactly";
    EXPECT_FALSE(Inventory().Contains(3)) << "the sold item";
    EXPECT_EQ(Forge().ForgeSlots(), (std::vector<std::int32_t>{4, 5, 6, 7, 8}));
    EXPECT_EQ(forge["Slots"], (Json{4, 5, 6, 7, 8}));
    EXPECT_EQ(Forge().UpgradeProgress(), 2);
    EXPECT_EQ(Forge().Level(), 0);
    EXPECT_EQ(forge["AutoSet"], Json::array());
    int helmet = 0;
    ASSERT_TRUE(Loadout().TryGet(Enums::EEquipmentSlotType::Helmet, helmet));
    EXPECT_EQ(helmet, 2);
    EXPECT_GT(Wallet().Get(ECurrencyType::Gold), 0);

    EXPECT_EQ(Inventory().Add(11000, 1, {}), 9) << "ids continue where the last launch stopped";
    Inventory().Remove(9);
    // Forging nothing adds no item but still marks the forge save as dirty, so the flush really
    // rewrites ForgeDTO.
    Forge().Forge(0);
    Saves().FlushAll();
    EXPECT_EQ(Json::parse(Text("ForgeDTO")), forge) << "written back unchanged";
    Json again = Json::parse(Text("InventoryDTO"));
    EXPECT_EQ(again["Items"], inventory["Items"]);
}

TEST_F(Relaunch, APendingIdTheInventoryLostIsDroppedRatherThanShown) {
    app.WriteSave(
        "InventoryDTO",
        Json{{"NextInstanceId", 6},
             {"Items", {{{"InstanceId", 5}, {"Id", 11000}, {"Level", 1}, {"Stats", Json::array()}}}}});
    // 99 is not in the inventory and the second 5 is a duplicate, which makes the two dropped
    // entries in the warning.
    app.WriteSave("ForgeDTO", Json{{"Level", 0}, {"Slots", {5, 99, 5}}, {"AutoSet", {3, 12345}}});
    EXPECT_EQ(Forge().ForgeSlots(), (std::vector<std::int32_t>{5}));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "dropped 2 pending item(s)"));
    const Json file = Flushed("ForgeDTO");
    // Json{5} uses the initializer-list constructor, so it is the array [5] and not the number 5.
    EXPECT_EQ(file["Slots"], (Json{5}));
    EXPECT_EQ(file["AutoSet"], Json::array()) << "reserved: always written empty";
}

TEST_F(Relaunch, SavedForgeNumbersOutsideTheTablesAreBroughtBackIntoRange) {
    app.WriteSave("ForgeDTO",
                  Json{{"Level", 42}, {"Upgrade", -3}, {"UpgradeEndTime", app.WallNow() + 5 * Minute}});
    EXPECT_EQ(Forge().Level(), 19) << "the nearest level with a row";
    EXPECT_EQ(Forge().UpgradeProgress(), 0);
    EXPECT_EQ(Forge().UpgradeEndTime(), 0) << "a timer on the highest level could never complete";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "saved forge level 42"));
    Loadout();
    Forge().Forge(3);
    EXPECT_EQ(Forge().ForgeSlots().size(), 3u) << "the forge works at the repaired level";
}
