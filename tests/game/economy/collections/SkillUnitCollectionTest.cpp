/*
 * Pins down how the skill and unit collections take in ids, raise levels and report it through
 * events, badges and saved JSON. Prices and top levels are read from the game's tables, so the
 * tests compare against rows instead of fixed numbers. The collections look at the wallet to tell
 * whether a level-up is affordable, but paying is left to the caller. Badges follow changes in the
 * collection and in the wallet with no refresh call. Skills are covered in depth, while units are
 * checked for the same behaviour over their own tables.
 */
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/SkillSystem.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "Core/Table/Data/SkillData.hpp"
#include "Core/Table/Data/SkillUpgradeData.hpp"
#include "Core/Table/Data/UnitData.hpp"
#include "Core/Table/Data/UnitUpgradeData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/SkillTable.hpp"
#include "Core/Table/Tables/SkillUpgradeTable.hpp"
#include "Core/Table/Tables/UnitTable.hpp"
#include "Core/Table/Tables/UnitUpgradeTable.hpp"
#include "Models/RuntimeData/RuntimeSkillData.hpp"
#include "Models/RuntimeData/RuntimeUnitData.hpp"
#include "game/economy/collections/CollectionsWorld.hpp"

using namespace Brimhold;
using CollectionTests::Json;
using Engine::LogLevel;
using Enums::ECurrencyType;

namespace {

// The row is dereferenced at once, so use this only with ids that SkillTable holds.
const SkillData& SkillRow(int id) {
    return *SystemRegistry::Get<TableSystem>().GetTable<SkillTable>()->GetData(id);
}

// Id and level form one key: level 2 of skill 2000 is 2000 x 100 + 2 = 200002. Null means that the
// level has no row, which TopLevel relies on to stop. The scheme leaves two digits for the level,
// as level 100 would give the key of the next id's level 0.
const SkillUpgradeData* SkillLevelRow(int id, int level) {
    return SystemRegistry::Get<TableSystem>().GetTable<SkillUpgradeTable>()->GetData(id * 100 + level);
}

// Units use the same key scheme in their own table: level 0 of 3000 is 300000.
const UnitUpgradeData* UnitLevelRow(int id, int level) {
    return SystemRegistry::Get<TableSystem>().GetTable<UnitUpgradeTable>()->GetData(id * 100 + level);
}

// The highest level whose row exists, walking up from 0.
template <class F>
int TopLevel(F row) {
    // Level 0 is taken for granted and not looked up. With rows for levels 1 to 4 and none for 5
    // the result is 4; a gap ends the walk even if there are rows above it.
    int level = 0;
    while (row(level + 1)) ++level;
    return level;
}

int RedDot(const std::string& path) { return SystemRegistry::Get<ReddotSystem>().Tree().GetValue(path); }

class Collections : public CollectionTests::World {
protected:
    // Fetched on each call and not stored, so a test can write save files before it first asks for
    // a collection.
    SkillSystem& Skills() { return SystemRegistry::Get<SkillSystem>(); }
    UnitSystem& Units() { return SystemRegistry::Get<UnitSystem>(); }
    CurrencySystem& Wallet() { return SystemRegistry::Get<CurrencySystem>(); }
};

} // namespace

TEST_F(Collections, AddAppendsOnceAndKeepsTheBestRarity) {
    SkillSystem& skills = Skills();
    const int rare = 2101, common = 2000;
    // The checks on the best rarity mean something only if the first id really is the rarer one,
    // so a change in the table data stops the test here.
    ASSERT_GT(static_cast<int>(SkillRow(rare).Rarity()), static_cast<int>(SkillRow(common).Rarity()));
    int changes = 0;
    skills.OnInventoryChanged.Subscribe([&] { ++changes; });

    EXPECT_TRUE(skills.Add(rare));
    EXPECT_EQ(skills.Higher(), SkillRow(rare).Rarity());
    EXPECT_FALSE(skills.Add(rare)) << "an owned id is a duplicate: the draw screen pays shards instead";
    EXPECT_TRUE(skills.Add(common));
    EXPECT_EQ(skills.Higher(), SkillRow(rare).Rarity()) << "a lower rarity never lowers the best one";
    // Two accepted adds gave two events, and the refused duplicate gave none.
    EXPECT_EQ(changes, 2);

    EXPECT_FALSE(skills.Add(999999)) << "an id without a table row is refused";
    EXPECT_TRUE(log.Has(LogLevel::Warning, "999999"));
    EXPECT_EQ(changes, 2);

    // Entries keep the order in which they were added, not that of their ids, and start unseen at
    // level 0. Json is an ordered type, so the order of the keys is compared as well.
    const Json expected = {
        {"Items",
         {{{"Id", rare}, {"Level", 0}, {"Seen", false}}, {{"Id", common}, {"Level", 0}, {"Seen", false}}}},
        {"Higher", static_cast<int>(SkillRow(rare).Rarity())}};
    EXPECT_EQ(Flushed("SkillInventoryDTO"), expected);
}

TEST_F(Collections, LevelUpIsPricedByTheCurrentLevelsRowAndSpendsNothing) {
    SkillSystem& skills = Skills();
    const int id = 2000;
    const ECurrencyType shard = SkillRow(id).Shard();
    ASSERT_TRUE(skills.Add(id));
    EXPECT_FALSE(skills.CanLevelUp(2001)) << "not owned";

    for (int level = 0; level < 2; ++level) {
        const int cost = SkillLevelRow(id, level)->UpgradeCost();
        ASSERT_GT(cost, 0);
        // Tops the wallet up to one shard below the price, whatever it holds. As LevelUp spends
        // nothing, the second round begins with the first price still there: with prices of 10 and
        // 20, say, it would add 19 - 10 = 9.
        Wallet().Add(shard, cost - 1 - Wallet().Get(shard));
        EXPECT_FALSE(skills.CanLevelUp(id)) << "one shard short at level " << level;
        EXPECT_FALSE(skills.HasAnyUpgradable());
        Wallet().Add(shard, 1);
        EXPECT_TRUE(skills.CanLevelUp(id)) << "exactly the price at level " << level;
        EXPECT_TRUE(skills.HasAnyUpgradable());
        EXPECT_TRUE(skills.LevelUp(id));
        EXPECT_EQ(Wallet().Get(shard), cost) << "the caller pays, not the collection";
    }
    EXPECT_EQ(skills.Skills().at(0).Level, 2);

    int changes = 0;
    skills.OnInventoryChanged.Subscribe([&] { ++changes; });
    EXPECT_FALSE(skills.LevelUp(2001)) << "not owned";
    EXPECT_EQ(changes, 0);
}

TEST_F(Collections, NoLevelUpIntoALevelWithoutItsRow) {
    // The top levels are measured in the tables, so the test still starts at the last level after
    // rows are added.
    const int skillTop = TopLevel([](int level) { return SkillLevelRow(2000, level); });
    const int unitTop = TopLevel([](int level) { return UnitLevelRow(3000, level); });
    // Both files must be on disk before the collections are first fetched below. Starting from a
    // save also avoids climbing through the levels one by one.
    app.WriteSave("SkillInventoryDTO", {{"Items", {{{"Id", 2000}, {"Level", skillTop}, {"Seen", true}}}}});
    app.WriteSave("UnitInventoryDTO", {{"Items", {{{"Id", 3000}, {"Level", unitTop}, {"Seen", true}}}}});
    SkillSystem& skills = Skills();
    UnitSystem& units = Units();
    // Plenty of shards rule out the price as the reason for the refusals below.
    Wallet().Add(SkillRow(2000).Shard(), 1'000'000);
    Wallet().Add(ECurrencyType::UnitShard_3000, 1'000'000);
    int changes = 0;
    skills.OnInventoryChanged.Subscribe([&] { ++changes; });
    units.OnInventoryChanged.Subscribe([&] { ++changes; });

    // The top level has its row (and a price), but the level above has none.
    ASSERT_NE(SkillLevelRow(2000, skillTop), nullptr);
    EXPECT_FALSE(skills.CanLevelUp(2000));
    EXPECT_FALSE(skills.HasAnyUpgradable());
    EXPECT_FALSE(skills.LevelUp(2000));
    EXPECT_FALSE(units.CanLevelUp(3000));
    EXPECT_FALSE(units.LevelUp(3000));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(skills.Skills().at(0).Level, skillTop);
    EXPECT_EQ(units.units().at(0).Level, unitTop);
    // The warning names the level that was asked for, one above the top, not the level owned.
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no upgrade row for level " + std::to_string(skillTop + 1)));
    EXPECT_EQ(RedDot(SkillSystem::UpgradeRedDotPath()), 0);
    // The entry was saved as seen, so only an upgrade could light this badge. Lit, it would lead
    // the player to a level-up that is then refused.
    EXPECT_EQ(RedDot(SkillSystem::InventoryRedDotPath(2000)), 0);

    // The owned level still reads as before.
    std::shared_ptr<const RuntimeSkillData> data;
    ASSERT_TRUE(skills.TryGet(2000, data));
    EXPECT_EQ(data->Level(), skillTop);
}

TEST_F(Collections, TryGetGivesTheOwnedLevelOrLevelZeroForAnUnownedId) {
    SkillSystem& skills = Skills();
    std::shared_ptr<const RuntimeSkillData> data;
    EXPECT_FALSE(skills.TryGet(-1, data));
    EXPECT_EQ(data, nullptr);

    // False means only that the skill is not owned; the output may still be filled. A caller that
    // needs ownership has to check the result, not the pointer.
    EXPECT_FALSE(skills.TryGet(2000, data)) << "not owned";
    ASSERT_NE(data, nullptr) << "an unowned card still shows its level-0 data";
    EXPECT_EQ(data->Level(), 0);

    ASSERT_TRUE(skills.Add(2000));
    // No shards are put in the wallet: LevelUp does not ask for the price, which is the part of
    // CanLevelUp.
    skills.LevelUp(2000);
    skills.LevelUp(2000);
    ASSERT_TRUE(skills.TryGet(2000, data));
    EXPECT_EQ(data->Level(), 2);
    // The inner skill's id comes from the row of a level, so the lookup has to use the owned level
    // 2 and not level 0.
    EXPECT_EQ(data->Skill()->Id(), SkillLevelRow(2000, 2)->SkillSkillId());

    // The pointer still holds skill 2000 from the call above, so null shows that a failed lookup
    // clears it.
    EXPECT_FALSE(skills.TryGet(999999, data)) << "no rows: nothing, and no exception";
    EXPECT_EQ(data, nullptr);
}

TEST_F(Collections, InventoryBadgeShowsANewSkillUntilSeenThenFollowsItsUpgrade) {
    SkillSystem& skills = Skills();
    const int id = 2000;
    const std::string path = SkillSystem::InventoryRedDotPath(id);
    EXPECT_EQ(path, "Root/Loadout/Skill/Inventory/2000");
    EXPECT_EQ(RedDot(path), 0) << "not owned";

    ASSERT_TRUE(skills.Add(id));
    EXPECT_EQ(RedDot(path), 1) << "new, although it cannot be upgraded";
    EXPECT_EQ(RedDot("Root/Loadout/Skill/Upgrade"), 0);

    int changes = 0;
    skills.OnInventoryChanged.Subscribe([&] { ++changes; });
    skills.MarkSeen(id);
    skills.MarkSeen(id);
    skills.MarkSeen(2001);
    EXPECT_EQ(changes, 1) << "only the first look at an owned skill changes anything";
    EXPECT_EQ(RedDot(path), 0);

    // Shards alone move the badges (the wallet event of the skill's shard).
    const ECurrencyType shard = SkillRow(id).Shard();
    // This is exactly the price at level 0. The skill has been seen by now, so the inventory badge
    // is lit by the upgrade and no longer by being new.
    Wallet().Add(shard, SkillLevelRow(id, 0)->UpgradeCost());
    EXPECT_EQ(RedDot(path), 1);
    EXPECT_EQ(RedDot("Root/Loadout/Skill/Upgrade"), 1);
    EXPECT_EQ(RedDot("Root/Loadout/Skill"), 2) << "both leaves sum up the tree";
    // One shard below the price is enough to turn both badges off again.
    ASSERT_TRUE(Wallet().TrySpend(shard, 1));
    EXPECT_EQ(RedDot(path), 0);
    EXPECT_EQ(RedDot("Root/Loadout/Skill/Upgrade"), 0);
}

TEST_F(Collections, UnitCollectionIsTheTwinOverTheUnitTables) {
    UnitSystem& units = Units();
    SkillSystem& skills = Skills();
    ASSERT_TRUE(units.Add(3000));
    EXPECT_FALSE(units.Add(3000));
    EXPECT_TRUE(skills.Skills().empty()) << "the two collections are separate";
    ASSERT_EQ(units.units().size(), 1u);
    EXPECT_EQ(RedDot("Root/Loadout/Unit/Inventory/3000"), 1);
    // The same number under the skill branch stays dark, as units and skills have separate badge
    // paths.
    EXPECT_EQ(RedDot(SkillSystem::InventoryRedDotPath(3000)), 0);

    std::shared_ptr<const RuntimeUnitData> data;
    ASSERT_TRUE(units.TryGet(3000, data));
    // A unit just added is at level 0, so its interval, range and damage factor are compared with
    // that level's row.
    const UnitUpgradeData& row = *UnitLevelRow(3000, 0);
    EXPECT_FLOAT_EQ(data->Stat().Interval(), static_cast<float>(row.Interval()));
    EXPECT_FLOAT_EQ(data->Stat().Range(), row.Range());
    // Hero attack 10 (the pinned config) + 10 (the starting weapon), unit damage factor 1.
    EXPECT_FLOAT_EQ(data->Stat().Damage(), 20.0f * row.DamageMultiplier());

    units.MarkSeen(3000);
    Wallet().Add(ECurrencyType::UnitShard_3000, row.UpgradeCost());
    EXPECT_EQ(RedDot(UnitSystem::UpgradeRedDotPath()), 1);
    EXPECT_EQ(UnitSystem::UpgradeRedDotPath(), "Root/Loadout/Unit/Upgrade");
    EXPECT_TRUE(units.LevelUp(3000));
    // The level-up must keep the seen flag set before it, or the unit would show as new again
    // after each upgrade.
    EXPECT_EQ(Flushed("UnitInventoryDTO")["Items"], Json::parse(R"([{"Id":3000,"Level":1,"Seen":true}])"));
}
