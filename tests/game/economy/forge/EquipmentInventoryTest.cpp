/*
 * Checks how the equipment inventory hands out instance ids, builds item views and keeps its
 * InventoryDTO record. Tests that need a particular saved state write the file before they first
 * call Inventory(), so that it loads from it. Results are read through the inventory itself,
 * through the log, and from the record on disk. The rule behind most cases is that an instance id
 * is never given to two items, even after removals or with a damaged file.
 */
#include "ForgeWorld.hpp"
#include <cmath>
#include <limits>

using namespace Brimhold;
using Brimhold::Enums::EModifierType;
using Brimhold::Enums::EStatType;
using ForgeTests::Json;

namespace {

class InventoryTest : public ForgeTests::World {};

StatEntry Attack(float value) { return StatEntry(EStatType::AttackDamage, value, EModifierType::Add, false); }

} // namespace

TEST_F(InventoryTest, HandsOutInstanceIdsFromOneAndNeverReusesThem) {
    auto& inventory = Inventory();
    const int first = inventory.Add(11000, 3, {Attack(1.0f)});
    const int second = inventory.Add(11001, 4, {Attack(2.0f)});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // Removes the newest item on purpose: an id taken from the highest one still held would hand
    // out 2 again. The saved counter holds the next id to give, so it reads 4 after 3 has been
    // handed out.
    inventory.Remove(second);
    EXPECT_FALSE(inventory.Contains(second));
    EXPECT_EQ(inventory.Add(11000, 1, {}), 3) << "a removed id is not handed out again";
    EXPECT_EQ(Flushed("InventoryDTO")["NextInstanceId"], 4);
}

TEST_F(InventoryTest, RemovingAnUnknownIdChangesNothingAndLeavesTheRecordClean) {
    auto& inventory = Inventory();
    inventory.Add(11000, 1, {Attack(1.0f)});
    // Add() marks the record as changed. Flushing first clears that, so a dirty record afterwards
    // could only come from the Remove() call.
    Saves().FlushAll();
    inventory.Remove(99);
    EXPECT_FALSE(Saves().IsDirty("InventoryDTO"));
    EXPECT_EQ(inventory.Count(), 1u);
}

TEST_F(InventoryTest, GetGivesTheItemsRowAndStatsAndLogsForIdsItDoesNotHold) {
    auto& inventory = Inventory();
    const int id = inventory.Add(
        13201, 7, {Attack(2.5f), StatEntry(EStatType::CritChance, 0.25f, EModifierType::Add, true)});
    const auto item = inventory.Get(id);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->InstanceId(), id);
    EXPECT_EQ(item->Id(), 13201);
    EXPECT_EQ(item->Level(), 7);
    EXPECT_EQ(item->SlotType(), Enums::EEquipmentSlotType::Boots);
    EXPECT_EQ(item->Rarity(), Enums::ERarityType::Rare);
    EXPECT_EQ(item->Data().Id(), 13201);
    ASSERT_EQ(item->Stats().size(), 2u);
    EXPECT_EQ(item->Stats()[1], StatEntry(EStatType::CritChance, 0.25f, EModifierType::Add, true));
    // Repeated calls return the same shared object, so views can be compared by pointer.
    EXPECT_EQ(inventory.Get(id), item) << "one view per item";
    EXPECT_EQ(RuntimeEquipmentData::OutfitPath(item->Data().Sprite()), item->Data().Sprite() + "_outfit");

    // Both failures return an empty pointer, but id 0 has its own message, apart from that for an
    // id that is not held.
    EXPECT_FALSE(inventory.Get(0));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, EquipmentSystem::ZeroIdMessage));
    EXPECT_FALSE(inventory.Get(12345));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, EquipmentSystem::UnpackedMessage));
}

TEST_F(InventoryTest, EveryBaseWeaponIsANewLevelZeroItemWithTenAttack) {
    auto& inventory = Inventory();
    const auto a = inventory.GetBaseWeapon();
    const auto b = inventory.GetBaseWeapon();
    ASSERT_TRUE(a && b);
    // Each call adds another item and uses up an instance id, so callers should not treat this as
    // a lookup.
    EXPECT_EQ(b->InstanceId(), a->InstanceId() + 1);
    for (const auto& item : {a, b}) {
        EXPECT_EQ(item->Id(), 0);
        EXPECT_EQ(item->Level(), 0);
        ASSERT_EQ(item->Stats().size(), 1u);
        EXPECT_EQ(item->Stats()[0], Attack(10.0f));
    }
}

TEST_F(InventoryTest, TheStartingItemIsWrittenToItsFileAtOnce) {
    // Makes sure no file exists yet, so the file found below must have been written by
    // AddStartingItem().
    ASSERT_FALSE(app.Exists("InventoryDTO"));
    auto& inventory = Inventory();
    const int id = inventory.AddStartingItem();
    EXPECT_EQ(inventory.StartingItemInstanceId(), id);
    ASSERT_TRUE(app.Exists("InventoryDTO")) << "written without waiting for a flush";
    // Reads the file directly, because going through Flushed() would write the record first and
    // hide a missing immediate save.
    const Json file = app.ReadJson("InventoryDTO");
    ASSERT_EQ(file["Items"].size(), 1u);
    EXPECT_EQ(file["Items"][0]["InstanceId"], id);
    EXPECT_EQ(file["Items"][0]["Id"], 0);
    // The starting item has the same equipment id 0 and 10 attack as a base weapon, but is level 1
    // instead of 0.
    EXPECT_EQ(file["Items"][0]["Level"], 1);
    EXPECT_EQ(file["Items"][0]["Stats"][0],
              (Json{{"StatType", 0}, {"Value", 10.0}, {"ModifierType", 0}, {"IsPercent", false}}));
}

TEST_F(InventoryTest, ANonFiniteRollIsStoredAsZeroSoTheFileCanStillBeWritten) {
    auto& inventory = Inventory();
    // JSON has no number for NaN or infinity, so such values are replaced when the item is added,
    // before they can reach the record.
    const int id = inventory.Add(11000, 1,
                                 {Attack(std::numeric_limits<float>::quiet_NaN()),
                                  Attack(std::numeric_limits<float>::infinity()), Attack(3.0f)});
    const auto item = inventory.Get(id);
    ASSERT_TRUE(item);
    // Only the bad values change: the list keeps its length and order, and the valid 3 is
    // untouched.
    EXPECT_EQ(item->Stats()[0].Value, 0.0f);
    EXPECT_EQ(item->Stats()[1].Value, 0.0f);
    EXPECT_EQ(item->Stats()[2].Value, 3.0f);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "non-finite"));
    EXPECT_NO_THROW(Saves().FlushAll());
    EXPECT_FALSE(Saves().IsDirty("InventoryDTO"));
}

// A damaged or hand-edited file: ids listed twice, a counter that lags behind the stored ids,
// and an item whose equipment id no longer has a row.
TEST_F(InventoryTest, ALoadedFileWithClashingIdsNeverLeadsToAnIdHandedOutTwice) {
    auto item = [](int instanceId, int id, int level) {
        return Json{{"InstanceId", instanceId}, {"Id", id}, {"Level", level}, {"Stats", Json::array()}};
    };
    app.WriteSave(
        "InventoryDTO",
        Json{{"NextInstanceId", 2},
             {"Items", {item(1, 11000, 1), item(7, 11001, 2), item(7, 12000, 3), item(8, 99999, 1)}}});
    auto& inventory = Inventory();
    const auto seven = inventory.Get(7);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->Id(), 12000) << "the later item of an id wins";
    // The stored counter says 2, but the highest stored id is 8, so the next one is 9. Trusting
    // the counter would hand out 2, and later run into the existing 7.
    EXPECT_EQ(inventory.Add(11000, 1, {}), 9) << "continues above the highest stored id";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "NextInstanceId 2"));

    // An item whose row is missing is still owned and stays in the record, so Contains() and Get()
    // can disagree for the same id.
    EXPECT_TRUE(inventory.Contains(8));
    EXPECT_FALSE(inventory.Get(8)) << "no row to build the view from";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "equipment id 99999"));

    // Four items were loaded and one was added. Removing id 7 drops both of its entries, which
    // leaves 1, 8 and 9 in their original order.
    inventory.Remove(7);
    const Json file = Flushed("InventoryDTO");
    ASSERT_EQ(file["Items"].size(), 3u) << "both items of the removed id go";
    EXPECT_EQ(file["Items"][0]["InstanceId"], 1);
    EXPECT_EQ(file["Items"][1]["InstanceId"], 8);
    EXPECT_EQ(file["Items"][2]["InstanceId"], 9);
}

TEST_F(InventoryTest, AtTheEndOfTheIdRangeAddRefusesInsteadOfWrapping) {
    // With the counter one below the maximum, exactly one id is left. The maximum itself is never
    // handed out, since the counter must still be able to hold the next value.
    app.WriteSave("InventoryDTO", Json{{"NextInstanceId", std::numeric_limits<std::int32_t>::max() - 1},
                                       {"Items", Json::array()}});
    auto& inventory = Inventory();
    EXPECT_TRUE(inventory.HasFreeInstanceIds(1));
    EXPECT_FALSE(inventory.HasFreeInstanceIds(2));
    EXPECT_EQ(inventory.Add(11000, 1, {}), std::numeric_limits<std::int32_t>::max() - 1);
    EXPECT_FALSE(inventory.HasFreeInstanceIds());
    // The refusal comes before anything is stored: the count stays at 1 and the counter stays at
    // the maximum. Callers can ask HasFreeInstanceIds() first to avoid the exception.
    EXPECT_THROW(inventory.Add(11000, 1, {}), std::overflow_error);
    EXPECT_EQ(inventory.Count(), 1u);
    EXPECT_EQ(Flushed("InventoryDTO")["NextInstanceId"], std::numeric_limits<std::int32_t>::max());
}
