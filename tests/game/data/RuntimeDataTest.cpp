/*
 * Checks how runtime heroes, skills, units, enemies and dungeons combine table rows, configs and
 * stat modifiers into the numbers used in battle. Small helpers build JSON rows, TableFile wraps
 * them with their keys, and the fixture publishes them as in-memory documents along with an index
 * of the tables. Hero, skill and unit stats are read live through chained modifiers, so several
 * tests change a modifier after creation and read again. An enemy instead freezes its factors when
 * it is built. A config that a test needs must be added before the object that reads it is
 * created.
 */
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/EnemyData.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "Core/Table/Data/SkillData.hpp"
#include "Core/Table/Data/SkillUpgradeData.hpp"
#include "Core/Table/Data/UnitUpgradeData.hpp"
#include "MemoryAssets.hpp"
#include "Models/RuntimeData/RuntimeDungeonData.hpp"
#include "Models/RuntimeData/RuntimeEnmeyData.hpp"
#include "Models/RuntimeData/RuntimeHeroData.hpp"
#include "Models/RuntimeData/RuntimeSkillData.hpp"
#include "Models/RuntimeData/RuntimeUnitData.hpp"
#include "Models/StaticData/HeroConfig.hpp"
#include <gtest/gtest.h>
#include <string>

using namespace Brimhold;
using Brimhold::Enums::EModifierType;
using Brimhold::Enums::EStatType;
using Json = nlohmann::ordered_json;

namespace {

// Only the id and the basic flag vary, because the tests tell attacks apart by these two.
Json AttackRow(int id, bool isBasic) {
    return {{"Id", id},
            {"Level", 0},
            {"CanCritical", true},
            {"IsBasic", isBasic},
            {"TargetType", 1},
            {"HitType", 0},
            {"ProjectileId", 1},
            {"SubProjectileId", 0},
            {"Arg1", 0},
            {"Arg2", 1.0},
            {"Arg3", 0.0},
            {"Arg4", 0.0},
            {"Arg5", 0},
            {"OnHitEffect", Json::array()}};
}

Json SkillRow(int id) {
    // The sprite path contains the id, so a test that reads the path back also proves which row
    // was found.
    return {{"Id", id},
            {"Name", "lkey_skill"},
            {"Desc", "lkey_skill_desc"},
            {"Rarity", 0},
            {"SpriteImage", "Sprites/Skills/" + std::to_string(id)},
            {"UnitPrefab", ""},
            {"Shard", 100},
            {"Order", 0}};
}

Json UnitRow(int id) {
    return {{"Id", id},
            {"Name", "lkey_unit"},
            {"Desc", "lkey_unit_desc"},
            {"Rarity", 1},
            {"TargetType", ""},
            {"SpriteImage", "Sprites/Units/" + std::to_string(id)},
            {"UnitPrefab", "Rigs/Unit"},
            {"Shard", 200}};
}

Json SkillUpgradeRow(int skillId, int level, float multiplier, int interval, int attackId) {
    // The key is the skill id times 100 plus the level: skill 2000 at level 1 is row 200001. Level
    // 100 would collide with level 0 of the next skill id.
    return {{"Id", skillId * 100 + level},
            {"SkillId", skillId},
            {"Level", level},
            {"UpgradeCost", 5},
            {"DamageMultiplier", multiplier},
            {"Interval", interval},
            {"SkillSkillId", attackId}};
}

Json UnitUpgradeRow(int unitId, int level, float multiplier, float range, int interval, int attackId) {
    // Uses the same key scheme as skill upgrades. Unit rows also carry a range of their own, which
    // skill upgrade rows lack.
    return {{"Id", unitId * 100 + level},
            {"UnitId", unitId},
            {"Level", level},
            {"UpgradeCost", 5},
            {"DamageMultiplier", multiplier},
            {"Range", range},
            {"Interval", interval},
            {"UnitSkillId", attackId}};
}

Json EnemyRow(int id) {
    // AttackSpeed is a rate, so 0.5 reads back as an interval of 1 / 0.5 = 2. SkillId has to name
    // a row of the attack table.
    return {{"Id", id},           {"Name", "slime"},    {"Desc", ""},
            {"Type", 0},          {"Health", 40},       {"AttackDamage", 3},
            {"AttackRange", 1.5}, {"AttackSpeed", 0.5}, {"KnockbackRegistance", 0.25},
            {"MoveSpeed", 1.2},   {"MoveType", 0},      {"SkillId", 900},
            {"ImmuneEffects", 0}, {"ProfileImage", ""}, {"EnemyPrefab", "Rigs/Slime"}};
}

Json TableFile(const std::vector<Json>& rows) {
    // Keys are the row ids as strings, in the same order as the rows, so the two lists stay
    // parallel.
    Json keys = Json::array();
    for (const auto& row : rows) keys.push_back(std::to_string(row["Id"].get<int>()));
    return {{"keyList", keys}, {"dataList", rows}};
}

// A table set with just the rows these tests need.
class RuntimeDataTest : public ::testing::Test {
protected:
    RuntimeDataTest() {
        // The skill, unit and enemy rows below point at attacks 200, 300 and 900, and the heroes
        // use 100 or 900, so removing one of these rows breaks the tests that follow the link.
        AddTable("EntitySkillTable",
                 {AttackRow(100, true), AttackRow(200, false), AttackRow(300, false), AttackRow(900, true)});
        AddTable("SkillTable", {SkillRow(2000)});
        AddTable("SkillUpgradeTable",
                 {SkillUpgradeRow(2000, 0, 2.0f, 4, 200), SkillUpgradeRow(2000, 1, 3.0f, 4, 200)});
        AddTable("UnitTable", {UnitRow(3000)});
        AddTable("UnitUpgradeTable", {UnitUpgradeRow(3000, 0, 1.5f, 2.5f, 2, 300)});
        AddTable("EnemyTable", {EnemyRow(5000)});
        // Written last because the index takes a copy of the list that AddTable fills. A table
        // added afterwards would have a document but no entry in the index.
        assets.documents["TableDatas/Tables"] = {{"tableList", _tableList}};
    }

    void AddTable(const std::string& type, const std::vector<Json>& rows) {
        const std::string path = "TableDatas/" + type;
        _tableList.push_back({{"type", type}, {"path", path}});
        assets.documents[path] = TableFile(rows);
    }

    // The default hero config's stats, as the loadout would give them with nothing equipped.
    static std::shared_ptr<StatModifier> DefaultHero() {
        // A new modifier is laid over the config's own, so what a test adds stays in the new one
        // and the config values remain the base.
        return std::make_shared<StatModifier>(
            std::shared_ptr<const StatModifier>(HeroConfig::Parse(Json::object())->Modifier()));
    }

    BrimholdTest::MemoryAssets assets;

private:
    Json _tableList = Json::array();
};

} // namespace

TEST_F(RuntimeDataTest, HeroWithTheDefaultConfigAndNothingEquipped) {
    auto loadout = DefaultHero();
    // The lambda holds the loadout by shared pointer and asks it at every read, so later changes
    // reach the hero without rebuilding it. Passing the attack id 100 makes a hero config document
    // unnecessary.
    RuntimeHeroData hero([loadout](EStatType stat) { return loadout->GetStat(stat); }, 100);
    EXPECT_FLOAT_EQ(hero.Stat().Damage(), 5.5f); // 5 x (0.1 + 1)
    EXPECT_FLOAT_EQ(hero.Stat().Interval(), 1.0f);
    EXPECT_FLOAT_EQ(hero.Stat().Range(), 1.0f);
    ASSERT_TRUE(hero.Skill());
    EXPECT_EQ(hero.Skill()->Id(), 100);
    ASSERT_NE(hero.Skill()->Data(), nullptr);
    EXPECT_TRUE(hero.Skill()->Data()->IsBasic());
    EXPECT_EQ(hero.Skill()->Timer, 0.0f);
    EXPECT_FALSE(hero.Skill()->WindupStarted);

    // Equipment (the loadout) and battle changes (the hero's modifier) both reach the attack at once.
    loadout->Add(EStatType::AttackDamage, EModifierType::Add, 5);
    hero.Modifier()->Add(EStatType::AttackSpeed, EModifierType::Multiple, 1);
    // Attack damage is now 5 + 5, giving 10 x 1.1 = 11. Attack speed is 1 x (1 + 1) = 2, which
    // halves the interval.
    EXPECT_FLOAT_EQ(hero.Skill()->Stat().Damage(), 11.0f);
    EXPECT_FLOAT_EQ(hero.Skill()->Stat().Interval(), 0.5f);
}

TEST_F(RuntimeDataTest, HeroTakesItsBasicAttackFromTheHeroConfig) {
    assets.documents["Config/HeroConfig"] = Json{{"BasicEntitySkillId", 900}};
    // Without an attack id argument the hero looks it up in the config, which must therefore be in
    // place by now.
    RuntimeHeroData hero([](EStatType) { return 1.0f; });
    EXPECT_EQ(hero.Skill()->Id(), 900);
}

TEST_F(RuntimeDataTest, HeroWithoutAHeroConfigIsAnError) {
    EXPECT_THROW(RuntimeHeroData([](EStatType) { return 1.0f; }), std::runtime_error);
}

TEST_F(RuntimeDataTest, SkillIntervalShrinksByTheHeroCooldown) {
    auto hm = DefaultHero();
    hm->Add(EStatType::SkillCooldown, EModifierType::Add, 0.15f); // 0.1 + 0.15
    const RuntimeSkillData skill(2000, 0, hm);
    EXPECT_FLOAT_EQ(skill.Stat().Interval(), 3.0f); // (1 - 0.25) x 4
    // Attack damage 5, a hero factor of 0.1 and the level's multiplier 2 give 1. Unlike in the
    // hero's own attack, the 0.1 is used as it is, without adding 1 to it.
    EXPECT_FLOAT_EQ(skill.Stat().Damage(), 5.0f * 0.1f * 2.0f);
    EXPECT_FLOAT_EQ(skill.Stat().Range(), 1.0f);
    EXPECT_EQ(skill.Skill()->Id(), 200);
    EXPECT_EQ(skill.UpgradeData().Level(), 0);
    EXPECT_EQ(skill.SpritePath(), "Sprites/Skills/2000");

    hm->Add(EStatType::AttackDamage, EModifierType::Add, 5);
    // The skill was built before the addition and still sees it: its damage goes from 1 to 2. A
    // level 1 skill uses multiplier 3 and gives 3.
    EXPECT_FLOAT_EQ(skill.Skill()->Stat().Damage(), 10.0f * 0.1f * 2.0f);
    EXPECT_FLOAT_EQ(RuntimeSkillData(2000, 1, hm).Stat().Damage(), 10.0f * 0.1f * 3.0f);
}

TEST_F(RuntimeDataTest, SkillOrUnitWithoutItsRowsIsAnError) {
    const auto hm = DefaultHero();
    struct Case {
        std::function<void()> make;
        const char* mentions;
    };
    // Each message must name what was not found. Key 200002 is skill 2000 at level 2, while only
    // levels 0 and 1 have rows. The INT_MAX case has to fail on a SkillData lookup, since that id
    // times 100 would not fit in an int.
    const Case cases[] = {
        {[&] { RuntimeSkillData(2000, 2, hm); }, "200002"},
        {[&] { RuntimeSkillData(2001, 0, hm); }, "2001"},
        {[&] { RuntimeSkillData(INT_MAX, 0, hm); }, "SkillData"},
        {[&] { RuntimeUnitData(3000, 1, hm); }, "300001"},
        {[&] { RuntimeUnitData(3999, 0, hm); }, "3999"},
        {[&] { RuntimeEnmeyData(1, StatModifier()); }, "enemy 1"},
    };
    for (const auto& c : cases) {
        try {
            c.make();
            // Records the failure without leaving the loop, so the remaining cases are still
            // checked.
            ADD_FAILURE() << "no error for " << c.mentions;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST_F(RuntimeDataTest, UnitStatsComeFromTheHeroAndItsLevel) {
    auto hm = DefaultHero();
    hm->Add(EStatType::UnitDamage, EModifierType::Add, 0.4f); // 0.5
    hm->Add(EStatType::CritDamage, EModifierType::Add, 1.4f); // 1.5
    const RuntimeUnitData unit(3000, 0, hm);
    // Attack damage 5, unit damage 0.5 and the level's multiplier 1.5 give 3.75. The interval and
    // range checked next are the plain values of the level's row.
    EXPECT_FLOAT_EQ(unit.Stat().Damage(), 5.0f * 0.5f * 1.5f);
    EXPECT_FLOAT_EQ(unit.Stat().Interval(), 2.0f);
    EXPECT_FLOAT_EQ(unit.Stat().Range(), 2.5f);
    EXPECT_FLOAT_EQ(unit.Modifier()->GetStat(EStatType::CritChance), 0.1f);
    EXPECT_FLOAT_EQ(unit.Modifier()->GetStat(EStatType::CritDamage), 1.5f);
    // A stat that a unit does not carry reads as 0, whereas an enemy throws when asked for Luck.
    EXPECT_EQ(unit.Modifier()->GetStat(EStatType::Health), 0.0f);
    EXPECT_EQ(unit.Skill()->Id(), 300);

    // The unit's own modifier sits over the hero's live values.
    unit.Modifier()->Add(EStatType::AttackSpeed, EModifierType::Multiple, 1);
    hm->Add(EStatType::AttackDamage, EModifierType::Add, 5);
    // Speed doubled by the unit's modifier turns the interval of 2 into 1, and the hero's raised
    // attack damage gives 10 x 0.5 x 1.5 = 7.5.
    EXPECT_FLOAT_EQ(unit.Skill()->Stat().Interval(), 1.0f);
    EXPECT_FLOAT_EQ(unit.Skill()->Stat().Damage(), 10.0f * 0.5f * 1.5f);
}

TEST_F(RuntimeDataTest, EnemyKeepsTheLoopFactorsOfItsCreation) {
    // The base factor is 1 for ordinary stats, which leaves a multiplied value unchanged.
    // Knockback resistance is the case that is added, so it gets 0.5 here and ends at 0.25 + 0.5 =
    // 0.75.
    StatModifier multiplier(
        [](EStatType stat) { return stat == EStatType::KnockbackRegistance ? 0.5f : 1.0f; });
    multiplier.Add(EStatType::Health, EModifierType::Multiple, 1);  // x2
    multiplier.Add(EStatType::AttackDamage, EModifierType::Add, 2); // x3
    const RuntimeEnmeyData enemy(5000, multiplier);
    // Comes after the enemy was built and must not reach it. Read live, the factor would be 1 + 1
    // + 5 = 7 and health 40 x 7 = 280, not 80.
    multiplier.Add(EStatType::Health, EModifierType::Multiple, 5);
    EXPECT_FLOAT_EQ(enemy.Modifier()->GetStat(EStatType::Health), 80.0f);
    EXPECT_FLOAT_EQ(enemy.Stat().Damage(), 9.0f);
    EXPECT_FLOAT_EQ(enemy.Stat().Interval(), 2.0f);
    EXPECT_FLOAT_EQ(enemy.Stat().Range(), 1.5f);
    EXPECT_FLOAT_EQ(enemy.Modifier()->GetStat(EStatType::MoveSpeed), 1.2f);
    EXPECT_FLOAT_EQ(enemy.Modifier()->GetStat(EStatType::KnockbackRegistance),
                    0.75f); // added, not multiplied
    EXPECT_EQ(enemy.Skill()->Id(), 900);
    EXPECT_THROW(enemy.Modifier()->GetStat(EStatType::Luck), std::invalid_argument);
}

TEST_F(RuntimeDataTest, DungeonLevelKeyIsTheConfigIdPlusTheLevel) {
    // The config Id is the start of a key range: 1000 with level 3 gives 1003, and 2000 with level
    // 1 gives 2001.
    assets.documents["Config/DungeonSkillConfig"] =
        Json{{"Id", 1000}, {"ThumnailSprite", "Sprites/Dungeon/Skill"}};
    assets.documents["Config/DungeonUnitConfig"] =
        Json{{"Id", 2000}, {"Type", 1}, {"DifficultySprite", "Sprites/Dungeon/Hard"}};
    const RuntimeDungeonData skill(Enums::EDungeonType::SkillDungeon, 3);
    EXPECT_EQ(skill.Id(), 1003);
    EXPECT_EQ(skill.Level(), 3);
    EXPECT_EQ(skill.ThumnailSprite(), "Sprites/Dungeon/Skill");
    const RuntimeDungeonData unit(Enums::EDungeonType::UnitDungeon, 1);
    EXPECT_EQ(unit.Id(), 2001);
    EXPECT_EQ(unit.DifficultySprite(), "Sprites/Dungeon/Hard");
    EXPECT_EQ(unit.Config()->Type(), Enums::EDungeonType::UnitDungeon);
}

TEST_F(RuntimeDataTest, DungeonWithoutItsConfigIsAnError) {
    EXPECT_THROW(RuntimeDungeonData(Enums::EDungeonType::SkillDungeon, 1), std::runtime_error);
    // The value 7 is no dungeon type, which is a caller error and so a different exception from a
    // known type whose config document is absent.
    EXPECT_THROW(RuntimeDungeonData(static_cast<Enums::EDungeonType>(7), 1), std::invalid_argument);
}
