/*
 * Checks what survives a restart: skills, units, equipment, forge progress and the loadout are
 * read back from their save files, including files that are stale, half written or damaged. A test
 * first puts the save folder into a given state, by running an earlier launch or by writing the
 * files itself, and only then asks the registry for a system, because the systems start from what
 * is on disk. It then compares both the systems' answers and the files. Using an entry and keeping
 * it are separate matters here: an id that cannot be used now may still stay in the record.
 */
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SkillSystem.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "Models/RuntimeData/RuntimeSkillData.hpp"
#include "game/economy/collections/CollectionsWorld.hpp"
#include <fstream>

using namespace Brimhold;
using CollectionTests::Json;
using Engine::LogLevel;
using Enums::EContentsCondition;
using Enums::EEquipmentSlotType;
using Enums::EModifierType;
using Enums::ERarityType;
using Enums::EStatType;
using Enums::EUnlockType;

namespace {

class CollectionsSave : public CollectionTests::World {
protected:
    // Runs after the base constructor, so these rows replace its empty rule list, and before the
    // test body, so they are in place when the first system is fetched. The WaitUpdate rows ask
    // for a count of 0; skill slot 2 opens at a forge count of 2.
    CollectionsSave() {
        SetUnlockRules({{EUnlockType::SkillSlot1Open, EContentsCondition::WaitUpdate, 0},
                        {EUnlockType::SkillSlot2Open, EContentsCondition::Forge, 2},
                        {EUnlockType::UnitSlot1Open, EContentsCondition::WaitUpdate, 0}});
    }

    // Builds one saved inventory entry at level 1 with a single stat. The enum fields are plain
    // numbers, as they are in the file.
    static Json Item(int instanceId, int id, float attack) {
        return {{"InstanceId", instanceId},
                {"Id", id},
                {"Level", 1},
                {"Stats", {{{"StatType", 0}, {"Value", attack}, {"ModifierType", 0}, {"IsPercent", false}}}}};
    }
};

} // namespace

TEST_F(CollectionsSave, EverythingComesBackAfterARelaunch) {
    ASSERT_TRUE(RunEarlierLaunch([] {
        auto& skills = SystemRegistry::Get<SkillSystem>();
        auto& units = SystemRegistry::Get<UnitSystem>();
        auto& loadout = SystemRegistry::Get<LoadoutSystem>();
        auto& inventory = SystemRegistry::Get<EquipmentSystem>();
        ASSERT_TRUE(skills.Add(2101));
        ASSERT_TRUE(skills.Add(2000));
        EXPECT_TRUE(skills.LevelUp(2101));
        skills.MarkSeen(2101);
        ASSERT_TRUE(units.Add(3000));
        // Two forged items bring the count to the 2 that skill slot 2 asks for, so this has to
        // come before 2000 is equipped.
        SystemRegistry::Get<ForgeSystem>().Forge(2);
        EXPECT_TRUE(loadout.TryEquipSkill(2101));
        EXPECT_TRUE(loadout.TryEquipSkill(2000)) << "slot 2 opened by the two forged items";
        EXPECT_TRUE(loadout.TryEquipUnit(3000));
        // Add returns the new instance id, and Equip works with that id, not with the table id
        // 11200.
        loadout.Equip(inventory.Add(11200, 2, {{EStatType::AttackDamage, 5.0f, EModifierType::Add, false}}));
        // Changes that are not written at once wait for a flush; without this call the next launch
        // would not find them.
        SystemRegistry::Get<SaveLoadSystem>().FlushAll();
    }));

    // This process is the next launch: every system starts from the files.
    auto& skills = SystemRegistry::Get<SkillSystem>();
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    auto& inventory = SystemRegistry::Get<EquipmentSystem>();
    auto& unlocks = SystemRegistry::Get<UnlockSystem>();
    ASSERT_EQ(skills.Skills().size(), 2u);
    EXPECT_EQ(skills.Skills()[0].Id, 2101);
    EXPECT_EQ(skills.Skills()[0].Level, 1);
    EXPECT_TRUE(skills.Skills()[0].Seen);
    EXPECT_EQ(skills.Higher(), ERarityType::Rare);
    EXPECT_EQ(SystemRegistry::Get<UnitSystem>().units().size(), 1u);

    EXPECT_EQ(inventory.Count(), 4u) << "the starting item once, two forged, the helmet";
    EXPECT_EQ(loadout.Skills(), (std::array<std::int32_t, 5>{2101, 2000, -1, -1, -1}));
    EXPECT_EQ(loadout.Units(), (std::array<std::int32_t, 4>{3000, -1, -1, -1}));
    int helmet = 0;
    ASSERT_TRUE(loadout.TryGet(EEquipmentSlotType::Helmet, helmet));
    EXPECT_EQ(inventory.Get(helmet)->Id(), 11200);
    EXPECT_EQ(unlocks.GetProgress(EContentsCondition::Forge), 2);
    EXPECT_TRUE(unlocks.IsUnlocked(EUnlockType::SkillSlot2Open));

    // Attack 10 + 10 (starting weapon) + 2 x 5 (Rare helmet); Rare 2101 at level 1 and Common
    // 2000 at level 0 give a skill value of 2 x 2 + 1; Common unit 3000 a unit value of 1.
    EXPECT_FLOAT_EQ(loadout.CombatPower(), 5.0f * 30.0f + 4.0f * 30.0f + 1.0f * 30.0f + 150.0f / 3.0f);

    const Json saved = app.ReadJson("LoadoutDTO");
    EXPECT_EQ(saved["Skills"], Json::parse("[2101, 2000, -1, -1, -1]"));
    EXPECT_EQ(saved["EquipmentIds"], Json::array({1, helmet}));
    EXPECT_EQ(
        app.ReadJson("SkillInventoryDTO"),
        Json::parse(
            R"({"Items":[{"Id":2101,"Level":1,"Seen":true},{"Id":2000,"Level":0,"Seen":false}],"Higher":2})"));
}

TEST_F(CollectionsSave, SavedEntriesThatNoLongerExistAreSkippedInUseButKept) {
    // Item 2 has a table id without a row, and there is no item 7 at all, so of the equipped ids
    // 1, 7 and 2 just the first can be used.
    app.WriteSave("InventoryDTO",
                  {{"NextInstanceId", 4}, {"Items", {Item(1, 0, 10.0f), Item(2, 99999, 3.0f)}}});
    app.WriteSave("SkillInventoryDTO", {{"Items", {{{"Id", 2000}, {"Level", 0}, {"Seen", true}}}}});
    app.WriteSave(
        "LoadoutDTO",
        {{"EquipmentIds", {1, 7, 2}}, {"Skills", {2000, 123456, -1, -1, -1}}, {"Units", {-1, 777, -1, -5}}});

    LoadoutSystem& loadout = SystemRegistry::Get<LoadoutSystem>();
    EXPECT_EQ(loadout.Equipments(), std::vector<int>{1});
    int id = 0;
    EXPECT_TRUE(loadout.TryGetSkill(0, id));
    EXPECT_FALSE(loadout.TryGetSkill(1, id)) << "a skill without a row is not used";
    // The refusal still hands out the stored id, so a caller has to go by the return value and not
    // by the id.
    EXPECT_EQ(id, 123456);
    // Slots 1 and 3 hold 777 and -5. An empty slot is exactly -1, so -5 is treated as a stale
    // entry and warned about like an unknown id.
    for (int slot : {1, 3}) EXPECT_FALSE(loadout.TryGetUnit(slot, id)) << slot;
    EXPECT_EQ(SystemRegistry::Get<EquipmentSystem>().Count(), 2u)
        << "no starting item: this is no first start";
    for (const char* stale : {"equipped item 7", "equipped item 2", "holds 123456", "holds 777", "holds -5"})
        EXPECT_TRUE(log.Has(LogLevel::Warning, stale)) << stale;
    // Skipping stale entries is not a change to the record, so loading alone must not schedule a
    // rewrite of the file.
    EXPECT_FALSE(SystemRegistry::Get<SaveLoadSystem>().IsDirty("LoadoutDTO"));
    // Attack 10 + 10 from item 1 alone; skill 2000 (Common, level 0) still counts.
    EXPECT_FLOAT_EQ(loadout.CombatPower(), 1.0f * 20.0f + 4.0f * 20.0f + 150.0f / 3.0f);

    // A newer asset folder may bring the rows back: nothing is erased from the record.
    loadout.Equip(1);
    // Equip takes item 1 out of the list and appends it, which turns [1, 7, 2] into [7, 2, 1]. The
    // stale ids keep their order, and -5 is not tidied up to -1.
    EXPECT_EQ(
        Flushed("LoadoutDTO"),
        Json::parse(R"({"EquipmentIds":[7,2,1],"Skills":[2000,123456,-1,-1,-1],"Units":[-1,777,-1,-5]})"));
}

// A missing loadout record is enough to count as a first start, even when the inventory already
// holds an item. The second starting item takes id 2 from NextInstanceId, and that is the one
// equipped.
TEST_F(CollectionsSave, AFirstStartCutShortRepeatsTheStartingItemButNeverLosesIt) {
    // The inventory was written with the starting item; the loadout never was.
    app.WriteSave("InventoryDTO", {{"NextInstanceId", 2}, {"Items", {Item(1, 0, 10.0f)}}});
    LoadoutSystem& loadout = SystemRegistry::Get<LoadoutSystem>();
    auto& inventory = SystemRegistry::Get<EquipmentSystem>();
    EXPECT_EQ(inventory.Count(), 2u);
    int weapon = 0;
    ASSERT_TRUE(loadout.TryGet(EEquipmentSlotType::Weapon, weapon));
    EXPECT_EQ(weapon, 2);
    EXPECT_EQ(app.ReadJson("LoadoutDTO")["EquipmentIds"], Json::array({2}));
}

TEST_F(CollectionsSave, TheStartingItemIsAddedOnlyOnTheFirstLaunch) {
    // Fetching the loadout is enough to create and equip the starting item, so the returned
    // reference is not needed.
    ASSERT_TRUE(RunEarlierLaunch([] {
        SystemRegistry::Get<LoadoutSystem>();
        // Quit without any flush: only what was written at once is on disk.
    }));
    LoadoutSystem& loadout = SystemRegistry::Get<LoadoutSystem>();
    EXPECT_EQ(SystemRegistry::Get<EquipmentSystem>().Count(), 1u);
    EXPECT_EQ(loadout.Equipments(), std::vector<int>{1});
}

TEST_F(CollectionsSave, AnInventoryResetKeepsIdsAboveOtherRecordsAndGivesAWeaponBack) {
    // The inventory is damaged beyond recovery; the loadout and the forge still name its items.
    app.WriteSave("LoadoutDTO", {{"EquipmentIds", {5, 7}}});
    // The highest id still named in a record is the 12 in a forge slot, so the new weapon has to
    // get 13. Reusing a lower one could make an old reference point at the new item.
    app.WriteSave("ForgeDTO", {{"Level", 1}, {"Slots", {12, 3}}});
    // The temporary stream closes at the end of this statement, so the cut-off text is on disk
    // before the first system is fetched. Its 9 is not taken over as the next id.
    std::ofstream(app.SaveFile("InventoryDTO")) << "{\"NextInstanceId\": 9, \"Items\": [";

    LoadoutSystem& loadout = SystemRegistry::Get<LoadoutSystem>();
    SystemRegistry::Get<ForgeSystem>();
    auto& inventory = SystemRegistry::Get<EquipmentSystem>();
    EXPECT_TRUE(inventory.WasReset());
    int weapon = 0;
    ASSERT_TRUE(loadout.TryGet(EEquipmentSlotType::Weapon, weapon)) << "the hero is never left bare-handed";
    EXPECT_EQ(weapon, 13) << "above every id the loadout and the forge slots hold";
    EXPECT_GT(inventory.NextInstanceId(), 13);
    // Written at once, so the next start holds the weapon too; the old ids stay in the record.
    EXPECT_EQ(app.ReadJson("LoadoutDTO")["EquipmentIds"], Json::array({5, 7, 13}));
    EXPECT_EQ(app.ReadJson("InventoryDTO")["Items"].size(), 1u);
}
