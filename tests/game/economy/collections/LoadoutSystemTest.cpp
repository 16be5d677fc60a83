/*
 * Exercises the loadout as the place where equipment, skills, units, unlocks and currency meet.
 * Changes go in through the equip calls or through the neighbouring systems and come out as
 * rebuilt stats, slot events, a new combat power and badge values, which the tests read back
 * without asking for a refresh. Expected powers come from a short formula that holds only while
 * the hero's other stats keep their pinned values. Tests that need unlock rules set them before
 * the loadout is first fetched. On a fresh save that fetch also creates and equips item 1, so
 * items added afterwards start at id 2.
 */
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/SkillSystem.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "Core/Table/Data/SkillData.hpp"
#include "Core/Table/Data/UnitData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/SkillTable.hpp"
#include "Core/Table/Tables/UnitTable.hpp"
#include "Models/RuntimeData/RuntimeSkillData.hpp"
#include "game/economy/collections/CollectionsWorld.hpp"
#include <utility>
#include <vector>

using namespace Brimhold;
using CollectionTests::Json;
using Enums::EContentsCondition;
using Enums::ECurrencyType;
using Enums::EEquipmentSlotType;
using Enums::EModifierType;
using Enums::EStatType;
using Enums::EUnlockType;

namespace {

// Turns a skill's rarity in the table into its pinned factor, so the expected powers follow the
// table if the rarity of a row changes. The id must have a row.
float SkillRarityValue(int id) {
    const auto* row = SystemRegistry::Get<TableSystem>().GetTable<SkillTable>()->GetData(id);
    return CollectionTests::World::RarityValue(static_cast<int>(row->Rarity()));
}

// The same for units, which have their own table. Here too the id must have a row.
float UnitRarityValue(int id) {
    const auto* row = SystemRegistry::Get<TableSystem>().GetTable<UnitTable>()->GetData(id);
    return CollectionTests::World::RarityValue(static_cast<int>(row->Rarity()));
}

// Reads the badge tree as it stands, so a test sees what the last event did to it.
int RedDot(const std::string& path) { return SystemRegistry::Get<ReddotSystem>().Tree().GetValue(path); }

// With the pinned hero (crit 0, one attack a second, 150 health, no armour or avoidance), the
// combat power is 4 x attack + health / 3 + skill value x attack + unit value x attack.
float Power(float attack, float health, float skillValue = 0.0f, float unitValue = 0.0f) {
    // Power(20, 150) is 4 x 20 + 150 / 3 = 130, the figure of a fresh save. A skill value of 2
    // would add 2 x 20 = 40 to it.
    return skillValue * attack + 4.0f * attack + unitValue * attack + health / 3.0f;
}

class Loadout : public CollectionTests::World {
protected:
    // Fetched from the test body instead of the constructor, so that a test can set its unlock
    // rules first.
    LoadoutSystem& System() { return SystemRegistry::Get<LoadoutSystem>(); }
    EquipmentSystem& Inventory() { return SystemRegistry::Get<EquipmentSystem>(); }
    // The level is fixed at 1. The result is the instance id that Equip and Get take, not the
    // table id passed in.
    int AddItem(int equipmentId, std::vector<StatEntry> stats) {
        return Inventory().Add(equipmentId, 1, stats);
    }
};

} // namespace

TEST_F(Loadout, FreshSaveWearsTheStartingWeaponAndWritesBothRecordsAtOnce) {
    LoadoutSystem& loadout = System();
    // Nothing in this test adds an item: fetching the loadout above has already done it.
    ASSERT_EQ(Inventory().Count(), 1u);
    const EquipmentContainer& item = Inventory().Items().front();
    EXPECT_EQ(item.Id, 0);
    EXPECT_EQ(item.Level, 1);
    ASSERT_EQ(item.Stats.size(), 1u);
    EXPECT_EQ(static_cast<StatEntry>(item.Stats[0]),
              StatEntry(EStatType::AttackDamage, 10.0f, EModifierType::Add, false));

    int weapon = 0;
    ASSERT_TRUE(loadout.TryGet(EEquipmentSlotType::Weapon, weapon));
    EXPECT_EQ(weapon, item.InstanceId);
    EXPECT_EQ(loadout.Equipments(), std::vector<int>{item.InstanceId});
    EXPECT_FALSE(loadout.TryGet(EEquipmentSlotType::Helmet, weapon));

    // Base 10 plus 10 x the base weapon row's rarity value (Common, 1).
    EXPECT_FLOAT_EQ(loadout.GetStat(EStatType::AttackDamage), 20.0f);
    EXPECT_FLOAT_EQ(loadout.Hero().Stat().Damage(), 20.0f);
    EXPECT_FLOAT_EQ(loadout.CombatPower(), Power(20.0f, 150.0f));
    EXPECT_EQ(loadout.Skills(), (std::array<std::int32_t, 5>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(loadout.Units(), (std::array<std::int32_t, 4>{-1, -1, -1, -1}));
    // The first computation went out as a change from 0: the unlocks heard it.
    EXPECT_EQ(SystemRegistry::Get<UnlockSystem>().GetProgress(EContentsCondition::CombatPower),
              static_cast<int>(Power(20.0f, 150.0f)));

    // Both written before any flush, the inventory holding what the loadout names.
    ASSERT_TRUE(app.Exists("InventoryDTO"));
    ASSERT_TRUE(app.Exists("LoadoutDTO"));
    EXPECT_EQ(app.ReadJson("LoadoutDTO"),
              Json::parse(R"({"EquipmentIds":[1],"Skills":[-1,-1,-1,-1,-1],"Units":[-1,-1,-1,-1]})"));
    EXPECT_EQ(app.ReadJson("InventoryDTO")["Items"][0]["InstanceId"], 1);
}

TEST_F(Loadout, EquippingRebuildsTheStatsAndReplacesTheSlotsItem) {
    LoadoutSystem& loadout = System();
    // A Rare helmet (rarity value 2): +5 attack and +50 % health, both doubled.
    const int rare = AddItem(11200, {{EStatType::AttackDamage, 5.0f, EModifierType::Add, false},
                                     {EStatType::Health, 0.5f, EModifierType::Multiple, true}});
    const int common = AddItem(11000, {{EStatType::AttackDamage, 1.0f, EModifierType::Add, false}});
    std::vector<std::pair<float, float>> powers;
    std::vector<int> helmetEvents;
    int anySlot = 0;
    // Subscribed after the fresh start and both adds, so the first change recorded belongs to the
    // first Equip below.
    loadout.OnCombatPowerChanged.Subscribe(
        [&](float previous, float current) { powers.emplace_back(previous, current); });
    loadout.OnEquipmentSlotChanged.Subscribe(EEquipmentSlotType::Helmet,
                                             [&](int id) { helmetEvents.push_back(id); });
    loadout.OnAnySlotChanged.Subscribe([&] { ++anySlot; });

    loadout.Equip(rare);
    // Attack is 10 base + 10 from the weapon + 5 x 2 = 30, and health is 150 x (1 + 0.5 x 2) =
    // 300. The power is then 120 + 100 = 220.
    EXPECT_FLOAT_EQ(loadout.GetStat(EStatType::AttackDamage), 30.0f);
    EXPECT_FLOAT_EQ(loadout.GetStat(EStatType::Health), 300.0f);
    const float withRare = Power(30.0f, 300.0f);
    EXPECT_FLOAT_EQ(loadout.CombatPower(), withRare);
    // Two stats moved in one equip, but listeners hear a single change from 130 to 220, with no
    // value in between.
    ASSERT_EQ(powers.size(), 1u);
    EXPECT_FLOAT_EQ(powers[0].first, Power(20.0f, 150.0f));
    EXPECT_FLOAT_EQ(powers[0].second, withRare);

    // The candidate's power is judged as if it replaced the item of its slot.
    EXPECT_FLOAT_EQ(loadout.EvaluateCombatPower(*Inventory().Get(common)), Power(21.0f, 150.0f));
    // Judging the helmet already worn must not count it twice: it stands in for itself and the
    // power stays at 220.
    EXPECT_FLOAT_EQ(loadout.EvaluateCombatPower(*Inventory().Get(rare)), withRare);

    // The swap has to take back all that the Rare helmet gave: attack is 20 + 1 x 1 = 21, health
    // is 150 again, and the power is 84 + 50 = 134.
    loadout.Equip(common);
    EXPECT_EQ(helmetEvents, (std::vector<int>{rare, common})) << "one event per equip";
    EXPECT_EQ(anySlot, 2);
    EXPECT_FLOAT_EQ(loadout.CombatPower(), Power(21.0f, 150.0f));
    EXPECT_TRUE(Inventory().Contains(rare)) << "the replaced item stays in the inventory";
    EXPECT_EQ(Flushed("LoadoutDTO")["EquipmentIds"], Json::parse("[1, 3]"))
        << "the old id removed, the new one appended";

    loadout.Equip(999);
    EXPECT_EQ(anySlot, 2) << "an id the inventory does not know changes nothing";
    // Two changes for three Equip calls: the refused one raised no power event.
    EXPECT_EQ(powers.size(), 2u);
}

TEST_F(Loadout, HeroReadsEquipmentAndBattleChangesLive) {
    LoadoutSystem& loadout = System();
    RuntimeHeroData& hero = loadout.Hero();
    // A Multiple modifier of 1 adds 100 %, so one attack a second becomes two and the interval
    // halves.
    hero.Modifier()->Add(EStatType::AttackSpeed, EModifierType::Multiple, 1.0f);
    EXPECT_FLOAT_EQ(hero.Stat().Interval(), 0.5f);
    // The hero reference was taken before this equip and must already show 10 + 10 + 4 x 1 = 24,
    // so whoever holds the hero need not fetch it again after a change of equipment.
    loadout.Equip(AddItem(11000, {{EStatType::AttackDamage, 4.0f, EModifierType::Add, false}}));
    EXPECT_FLOAT_EQ(hero.Stat().Damage(), 24.0f);
    EXPECT_FLOAT_EQ(loadout.GetStat(EStatType::AttackSpeed), 1.0f) << "battle changes stay on the hero";
}

TEST_F(Loadout, OwnedSkillsAndUnitsAddRarityValueTimesLevelPlusOne) {
    LoadoutSystem& loadout = System();
    SkillSystem& skills = SystemRegistry::Get<SkillSystem>();
    UnitSystem& units = SystemRegistry::Get<UnitSystem>();
    const int skill = 2101, unit = 3002;
    const float skillValue = SkillRarityValue(skill);
    const float unitValue = UnitRarityValue(unit);
    const float base = Power(20.0f, 150.0f);

    // EquipSkill fills the slot although the fixture has no unlock rules and the skill is not
    // owned. Ownership matters later, when the power is computed.
    loadout.EquipSkill(0, skill);
    EXPECT_FLOAT_EQ(loadout.CombatPower(), base) << "an unowned skill in a slot counts nothing";
    ASSERT_TRUE(skills.Add(skill));
    EXPECT_FLOAT_EQ(loadout.CombatPower(), Power(20.0f, 150.0f, skillValue)) << "a new skill recomputes";
    skills.LevelUp(skill);
    EXPECT_FLOAT_EQ(loadout.CombatPower(), Power(20.0f, 150.0f, skillValue * 2.0f))
        << "a level-up recomputes";
    loadout.EquipSkill(1, skill);
    // Rare 2101 has a value of 2, which level 1 doubles and the second slot doubles again: 8 x 20
    // + 130 = 290.
    EXPECT_FLOAT_EQ(loadout.CombatPower(), Power(20.0f, 150.0f, skillValue * 4.0f))
        << "one skill in two slots counts twice";

    ASSERT_TRUE(units.Add(unit));
    loadout.EquipUnit(3, unit);
    EXPECT_FLOAT_EQ(loadout.CombatPower(), Power(20.0f, 150.0f, skillValue * 4.0f, unitValue));
    // Once the slots are empty, the power must return to the starting figure although both are
    // still owned: owning alone adds nothing.
    loadout.UnequipSkill(0);
    loadout.UnequipSkill(1);
    loadout.UnequipUnit(3);
    EXPECT_FLOAT_EQ(loadout.CombatPower(), base);
}

TEST_F(Loadout, SkillCooldownDivisorIsCappedAtOnePercent) {
    LoadoutSystem& loadout = System();
    ASSERT_TRUE(SystemRegistry::Get<SkillSystem>().Add(2000));
    loadout.EquipSkill(0, 2000);
    const float skillValue = SkillRarityValue(2000);
    EXPECT_FLOAT_EQ(loadout.CombatPower(), Power(20.0f, 150.0f, skillValue));

    // A Common ring with +2 skill cooldown: the divisor is 1 - 0.99, not 1 - 2.
    loadout.Equip(AddItem(15000, {{EStatType::SkillCooldown, 2.0f, EModifierType::Add, false}}));
    // For Common 2000 this is 1 x 20 / 0.01 + 130, about 2130; without the cap the divisor would
    // be -1 and the skill would lower the power. The subtraction is repeated in floats because its
    // result differs slightly from 0.01.
    EXPECT_FLOAT_EQ(loadout.CombatPower(), skillValue * (20.0f / (1.0f - 0.99f)) + Power(20.0f, 150.0f));
}

TEST_F(Loadout, SkillAndUnitSlotsFollowTheirUnlocks) {
    // The enum names count slots from 1 and the arrays from 0, so SkillSlot3Open governs index 2.
    // A slot without a rule stays locked.
    SetUnlockRules({{EUnlockType::SkillSlot1Open, EContentsCondition::WaitUpdate, 0},
                    {EUnlockType::SkillSlot3Open, EContentsCondition::Forge, 1},
                    {EUnlockType::UnitSlot2Open, EContentsCondition::WaitUpdate, 0}});
    LoadoutSystem& loadout = System();
    std::vector<std::pair<int, int>> skillEvents;
    loadout.OnSkillSlotChanged.Subscribe(0, [&](int id) { skillEvents.emplace_back(0, id); });
    loadout.OnSkillSlotChanged.Subscribe(2, [&](int id) { skillEvents.emplace_back(2, id); });

    // Skill 2000 was never added: TryEquipSkill looks for an unlocked empty slot and does not ask
    // whether the skill is owned.
    EXPECT_TRUE(loadout.TryEquipSkill(2000));
    EXPECT_FALSE(loadout.TryEquipSkill(2001)) << "slot 1 is full and the others are locked";
    EXPECT_EQ(loadout.Skills(), (std::array<std::int32_t, 5>{2000, -1, -1, -1, -1}));

    // Reports a forge count straight to the unlocks, so the slot opens without items being forged.
    SystemRegistry::Get<UnlockSystem>().HandleForged(1);
    EXPECT_TRUE(loadout.TryEquipSkill(2001)) << "the first unlocked empty slot, skipping locked slot 2";
    EXPECT_EQ(loadout.Skills(), (std::array<std::int32_t, 5>{2000, -1, 2001, -1, -1}));
    EXPECT_EQ(skillEvents, (std::vector<std::pair<int, int>>{{0, 2000}, {2, 2001}}));
    EXPECT_TRUE(loadout.IsSkillEquipped(2001));
    // Empty slots store -1, so a plain search for that value would find one. It must not pass for
    // an equipped skill.
    EXPECT_FALSE(loadout.IsSkillEquipped(-1));

    // Unit slot 1 has no rule here, so the unit goes to index 1.
    EXPECT_TRUE(loadout.TryEquipUnit(3000));
    EXPECT_EQ(loadout.Units(), (std::array<std::int32_t, 4>{-1, 3000, -1, -1}));

    int id = 0;
    // Two indexes outside the five slots and one empty slot: each gives false and sets the output
    // to -1, so no earlier id is left in it.
    for (int index : {-1, 5, 1}) {
        EXPECT_FALSE(loadout.TryGetSkill(index, id)) << index;
        EXPECT_EQ(id, -1);
    }
    // An index out of range is ignored, not moved to the nearest slot.
    loadout.EquipSkill(5, 2002);
    loadout.EquipSkill(-1, 2002);
    EXPECT_FALSE(loadout.IsSkillEquipped(2002));
    EXPECT_TRUE(loadout.TryGetUnit(1, id));
    EXPECT_EQ(id, 3000);
}

TEST_F(Loadout, LeavingASlotRestartsTheSkillsAttackCycle) {
    LoadoutSystem& loadout = System();
    SkillSystem& skills = SystemRegistry::Get<SkillSystem>();
    ASSERT_TRUE(skills.Add(2000));
    loadout.EquipSkill(0, 2000);
    // TryGet hands out the shared runtime object, so the values set through it below are the ones
    // the loadout has to reset.
    std::shared_ptr<const RuntimeSkillData> data;
    ASSERT_TRUE(skills.TryGet(2000, data));
    data->Skill()->Timer = 2.5f;
    data->Skill()->WindupStarted = true;
    // Overwriting slot 0 counts as 2000 leaving it. Without the reset the skill would come back in
    // the middle of its old windup.
    loadout.EquipSkill(0, 2001);
    EXPECT_EQ(data->Skill()->Timer, 0.0f);
    EXPECT_FALSE(data->Skill()->WindupStarted);
}

TEST_F(Loadout, EmptySlotBadgeLightsWhenUnlockedAndSomethingCouldFillIt) {
    SetUnlockRules({{EUnlockType::SkillSlot1Open, EContentsCondition::WaitUpdate, 0},
                    {EUnlockType::SkillSlot2Open, EContentsCondition::Forge, 1},
                    {EUnlockType::UnitSlot1Open, EContentsCondition::WaitUpdate, 0}});
    LoadoutSystem& loadout = System();
    CurrencySystem& wallet = SystemRegistry::Get<CurrencySystem>();
    SkillSystem& skills = SystemRegistry::Get<SkillSystem>();
    const auto slot = [](int i) { return RedDot(LoadoutSystem::SkillRedDotPath(i)); };
    EXPECT_EQ(LoadoutSystem::SkillRedDotPath(0), "Root/Loadout/Skill/Slots/0");
    EXPECT_EQ(LoadoutSystem::UnitRedDotPath(3), "Root/Loadout/Unit/Slots/3");
    EXPECT_EQ(slot(0), 0) << "nothing owned and no stones";

    // The threshold is 50 stones: 49 leave the badge dark and one more lights it.
    wallet.Add(ECurrencyType::SkillStone, 49);
    EXPECT_EQ(slot(0), 0);
    wallet.Add(ECurrencyType::SkillStone, 1);
    EXPECT_EQ(slot(0), 1) << "a draw batch is affordable";
    EXPECT_EQ(slot(1), 0) << "locked";
    EXPECT_EQ(RedDot(LoadoutSystem::UnitRedDotPath(0)), 0) << "skill stones do not fill unit slots";

    SystemRegistry::Get<UnlockSystem>().HandleForged(1);
    EXPECT_EQ(slot(1), 1) << "the unlock event re-evaluates";
    ASSERT_TRUE(wallet.TrySpend(ECurrencyType::SkillStone, 50));
    // The wallet is back at 0 stones, and the spending alone has to turn both badges off.
    EXPECT_EQ(slot(0) + slot(1), 0);

    ASSERT_TRUE(skills.Add(2000));
    // The test is made for each slot on its own and does not reserve the skill, so one spare skill
    // lights both empty slots.
    EXPECT_EQ(slot(0) + slot(1), 2) << "an owned skill in no slot could fill either";
    loadout.EquipSkill(0, 2000);
    // Slot 1 is still open and empty, but the one owned skill is in use and the stones are spent.
    EXPECT_EQ(slot(0) + slot(1), 0) << "slot 0 is full and no skill is spare";

    // No unit currency is added, so the badge below is lit by the spare unit alone.
    ASSERT_TRUE(SystemRegistry::Get<UnitSystem>().Add(3000));
    EXPECT_EQ(RedDot(LoadoutSystem::UnitRedDotPath(0)), 1);
    loadout.EquipUnit(0, 3000);
    EXPECT_EQ(RedDot(LoadoutSystem::UnitRedDotPath(0)), 0);
}
