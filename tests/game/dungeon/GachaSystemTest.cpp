/*
 * Checks skill and unit draws, mostly with scripted random numbers. A draw picks a rarity from the
 * weights of its own dungeon's level, then an id from the pool of that rarity. A ScriptedRandom is
 * never handed to the system: it takes effect by being alive during the draw, and it records the
 * bounds it was asked for. Saves and table overrides must be ready before Start builds the game.
 * The remaining tests cover refused draws, which must change nothing, and the badges.
 */
#include "Core/@System/GachaSystem.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "Core/Table/Tables/GachaWeight_SkillUnitTable.hpp"
#include "Core/Table/Tables/SkillTable.hpp"
#include "Core/Table/Tables/UnitTable.hpp"
#include "game/data/ScriptedRandom.hpp"
#include "game/dungeon/DungeonWorld.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace Brimhold;
using BrimholdTest::ScriptedRandom;
using DungeonTests::DungeonSave;
using DungeonTests::Json;
using DungeonTests::World;
using Enums::ECurrencyType;
using Enums::EDungeonType;
using Enums::ERarityType;
using Enums::EUnlockType;

namespace {

using Bounds = std::vector<std::pair<std::int64_t, std::int64_t>>;

constexpr int Skill = static_cast<int>(EDungeonType::SkillDungeon);
constexpr int Unit = static_cast<int>(EDungeonType::UnitDungeon);

// The ids of one rarity in table order: the pool a draw picks from.
template <class TTable>
std::vector<int> Pool(ERarityType rarity) {
    // The table's order is kept, because a scripted index is compared with the same position in
    // this list.
    std::vector<int> ids;
    for (const auto& row : World::Table<TTable>().DataList())
        if (row && row->Rarity() == rarity) ids.push_back(row->Id());
    return ids;
}

// An id without a row gives None, so a check against None also proves that the drawn id exists in
// the table.
template <class TTable>
ERarityType RarityOf(int id) {
    const auto* row = World::Table<TTable>().GetData(id);
    return row ? row->Rarity() : ERarityType::None;
}

// The rate list is indexed by the number of the rarity. A missing level or a list too short for
// the rarity counts as weight 0, meaning it cannot be drawn.
int Weight(int level, ERarityType rarity) {
    const auto* row = World::Table<GachaWeight_SkillUnitTable>().GetData(level);
    const auto i = static_cast<std::size_t>(rarity);
    return row && i < row->RateList().size() ? row->RateList()[i] : 0;
}

// Zero weights have a column too, so this is the upper bound of the first integer in a draw. The
// level must have a row.
std::int64_t Columns(int level) {
    return static_cast<std::int64_t>(
        World::Table<GachaWeight_SkillUnitTable>().GetData(level)->RateList().size());
}

class Gacha : public ::testing::Test {
protected:
    // The game is built here and not with the fixture, so a test can seed the folder and choose
    // table overrides first.
    GachaSystem& Start(std::map<std::string, Json> overrides = {}) {
        world.emplace(data.Path(), std::move(overrides));
        return SystemRegistry::Get<GachaSystem>();
    }
    // Must come before Start. It writes straight into the folder and needs no running game.
    void Seed(int skillLevel, int unitLevel) const {
        World::WriteSave(data.Path(), "DungeonDTO", DungeonSave({{Skill, skillLevel}, {Unit, unitLevel}}));
    }
    // One scripted draw: the alias column, its keep-or-alias unit, then the index into the pool.
    static void Script(ScriptedRandom& random, std::int64_t column, std::int64_t index) {
        // The three values are queued in the order a draw asks for them. A unit of 0 keeps a
        // column that has weight, while a column of weight 0 still gives way to its alias.
        random.Int(column).Unit(0.0f).Int(index);
    }

    // Declared first so that the folder exists before the game and is removed after it.
    TestSupport::TempFolder data;
    std::optional<World> world;
};

} // namespace

TEST_F(Gacha, FiveSkillDrawsAreFiveIndependentRarityThenIdDrawsAndOneEvent) {
    GachaSystem& gacha = Start();
    ASSERT_EQ(SystemRegistry::Get<DungeonSystem>().Get(EDungeonType::SkillDungeon)->Level(), 1);
    const auto common = Pool<SkillTable>(ERarityType::Common);
    const auto uncommon = Pool<SkillTable>(ERarityType::Uncommon);
    const auto rare = Pool<SkillTable>(ERarityType::Rare);
    // The script below uses index 2 for common and rare and index 1 for uncommon, so the pools
    // must be at least this large.
    ASSERT_GE(common.size(), 3u);
    ASSERT_GE(uncommon.size(), 2u);
    ASSERT_GE(rare.size(), 3u);
    for (ERarityType r : {ERarityType::Common, ERarityType::Uncommon, ERarityType::Rare})
        ASSERT_GT(Weight(1, r), 0);

    // A column of positive weight keeps its own rarity when the unit draw is 0.
    ScriptedRandom random;
    // The columns 0, 2, 1, 2, 0 stand for common, rare, uncommon, rare, common. With the indexes
    // beside them, the first draw is common[2] and the last common[0].
    Script(random, 0, 2);
    Script(random, 2, 0);
    Script(random, 1, 1);
    Script(random, 2, 2);
    Script(random, 0, 0);

    // Filled with -1, so a slot the draw skipped would show up in the comparison.
    std::vector<int> ids(5, -1);
    std::vector<std::vector<int>> skillEvents;
    int unitEvents = 0;
    gacha.OnSkillDrawn.Subscribe([&](int count) {
        skillEvents.push_back(ids); // the list is complete when the event comes
        EXPECT_EQ(count, 5);
    });
    gacha.OnUnitDrawn.Subscribe([&](int) { ++unitEvents; });
    gacha.GachaSkill(ids);

    const std::vector<int> expected{common[2], rare[0], uncommon[1], rare[2], common[0]};
    EXPECT_EQ(ids, expected);
    ASSERT_EQ(skillEvents.size(), 1u);
    EXPECT_EQ(skillEvents[0], expected);
    EXPECT_EQ(unitEvents, 0);
    const std::int64_t n = Columns(1);
    const auto c = static_cast<std::int64_t>(common.size());
    const auto u = static_cast<std::int64_t>(uncommon.size());
    const auto r = static_cast<std::int64_t>(rare.size());
    // Each draw asks for two bounds, the column count and then the size of the pool it landed in.
    // Their alternation shows that every id is drawn right after its rarity, not in a second pass.
    EXPECT_EQ(random.IntBounds(),
              (Bounds{{0, n}, {0, c}, {0, n}, {0, r}, {0, n}, {0, u}, {0, n}, {0, r}, {0, n}, {0, c}}));
    // Nothing is left over, so exactly five draws were made.
    EXPECT_TRUE(random.Exhausted());
}

TEST_F(Gacha, AnEmptyListDrawsNothingAndStillRaisesZero) {
    GachaSystem& gacha = Start();
    ScriptedRandom random; // nothing scripted: any draw would throw
    std::vector<int> skillCounts;
    std::vector<int> unitCounts;
    gacha.OnSkillDrawn.Subscribe([&](int count) { skillCounts.push_back(count); });
    gacha.OnUnitDrawn.Subscribe([&](int count) { unitCounts.push_back(count); });
    std::vector<int> ids;
    gacha.GachaSkill(ids);
    gacha.GachaUnit(ids);
    EXPECT_TRUE(ids.empty());
    // One event with a count of 0 comes from each kind, so a listener cannot take the event itself
    // as proof that something was drawn.
    EXPECT_EQ(skillCounts, std::vector<int>{0});
    EXPECT_EQ(unitCounts, std::vector<int>{0});
    EXPECT_TRUE(random.IntBounds().empty());
}

TEST_F(Gacha, EachKindDrawsByTheLevelOfItsOwnDungeon) {
    GachaSystem& gacha = Start();
    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    // Epic cannot be drawn at level 1 and can at level 2: the same scripted column tells them apart.
    ASSERT_EQ(Weight(1, ERarityType::Epic), 0);
    ASSERT_GT(Weight(2, ERarityType::Epic), 0);
    const auto epicSkills = Pool<SkillTable>(ERarityType::Epic);
    ASSERT_FALSE(epicSkills.empty());
    const std::int64_t epic = static_cast<std::int64_t>(ERarityType::Epic);

    std::vector<int> one(1);
    {
        ScriptedRandom random;
        // Epic has weight 0 at level 1, so even a unit of 0 moves the draw to the column's alias.
        // Index 0 fits whichever pool that turns out to be, as long as it is not empty.
        Script(random, epic, 0);
        gacha.GachaSkill(one);
        EXPECT_NE(RarityOf<SkillTable>(one[0]), ERarityType::Epic) << "level 1 gives the column's alias";
        EXPECT_NE(RarityOf<SkillTable>(one[0]), ERarityType::None);
    }

    // The clear raises the skill dungeon to level 2 inside the running game, so the next draw must
    // look the level up again instead of using one kept from the start.
    ASSERT_TRUE(dungeons.TryEnter(EDungeonType::SkillDungeon));
    dungeons.Exit(true);
    ASSERT_EQ(dungeons.Get(EDungeonType::SkillDungeon)->Level(), 2);

    {
        ScriptedRandom random;
        Script(random, epic, 0);
        gacha.GachaSkill(one);
        EXPECT_EQ(one[0], epicSkills[0]) << "the next draw uses the new level's weights";
        EXPECT_EQ(random.IntBounds(),
                  (Bounds{{0, Columns(2)}, {0, static_cast<std::int64_t>(epicSkills.size())}}));
    }
    {
        ScriptedRandom random;
        // The same script that has just given an epic skill must not give an epic unit, because
        // the skill clear did not move the unit dungeon.
        Script(random, epic, 0);
        gacha.GachaUnit(one);
        EXPECT_NE(RarityOf<UnitTable>(one[0]), ERarityType::Epic) << "the unit dungeon is still at level 1";
        EXPECT_NE(RarityOf<UnitTable>(one[0]), ERarityType::None);
    }
}

TEST_F(Gacha, ManyDrawsOnTheSharedGeneratorGiveOnlyDrawableRarities) {
    GachaSystem& gacha = Start();
    // No ScriptedRandom is alive in this test, so the numbers come from the shared generator.
    std::vector<int> ids(500);
    gacha.GachaUnit(ids);
    std::map<ERarityType, int> seen;
    for (int id : ids) ++seen[RarityOf<UnitTable>(id)];
    for (const auto& [rarity, count] : seen) EXPECT_GT(Weight(1, rarity), 0) << Enums::ToString(rarity);
    // At 14 to 1 over 500 draws the order is practically certain, so no fixed seed is needed.
    EXPECT_GT(seen[ERarityType::Common], seen[ERarityType::Rare]) << "7000 against 500";
}

// The pool check: a rarity that the current level can draw must have ids, checked before a
// screen spends stones, and again (with the same answer) by the draw before it draws anything.
struct PoolCase {
    const char* Name;
    bool Skills; // the skill table loses a rarity (else the unit table)
    ERarityType Removed;
    // The saved levels choose the row of weights for each kind, so the same removal can block a
    // draw at one level and not at another.
    int SkillLevel;
    int UnitLevel;
    // The expected answer of the check for each kind, and also whether the draw itself goes
    // through.
    bool SkillDrawable;
    bool UnitDrawable;
};

void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.Name; }

class GachaPools : public Gacha, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(GachaPools, ADrawThatCannotBeMadeIsRefusedBeforeAnythingIsDrawn) {
    const PoolCase c = GetParam();
    const std::string table = c.Skills ? "TableDatas/SkillTable" : "TableDatas/UnitTable";
    const int removed = static_cast<int>(c.Removed);
    Seed(c.SkillLevel, c.UnitLevel);
    // Created before Start so that it catches the errors logged while the game starts.
    TestSupport::LogCapture log;
    GachaSystem& gacha =
        Start({{table, World::Filtered(table, [&](const Json& row) { return row["Rarity"] != removed; })}});
    // The shipped weights behind the cases.
    ASSERT_EQ(Weight(c.Skills ? c.SkillLevel : c.UnitLevel, c.Removed) > 0,
              !(c.Skills ? c.SkillDrawable : c.UnitDrawable));

    // A rarity of weight 0 may have an empty pool: without legendary skills the skill draw is
    // still possible at level 1 but not at level 2.
    EXPECT_EQ(gacha.CanGachaSkill(), c.SkillDrawable);
    EXPECT_EQ(gacha.CanGachaUnit(), c.UnitDrawable);
    const std::string kind = c.Skills ? "skill" : "unit";
    const std::string name(Enums::ToString(c.Removed));
    // Expected in every case, even where legendary skills are gone and level 1 can still draw. The
    // start-up check therefore looks beyond the saved level.
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error,
                        "can give a " + name + " " + kind + ", but no " + kind + " is " + name))
        << "start-up names the broken pool";

    int events = 0;
    gacha.OnSkillDrawn.Subscribe([&](int) { ++events; });
    gacha.OnUnitDrawn.Subscribe([&](int) { ++events; });
    // Both kinds are tried in each case, to show that a broken pool on one side leaves the other
    // side working.
    for (bool skills : {true, false}) {
        const bool drawable = skills ? c.SkillDrawable : c.UnitDrawable;
        std::vector<int> ids(5, -1);
        if (!drawable) {
            ScriptedRandom random; // nothing scripted: a draw would fail with another message
            try {
                skills ? gacha.GachaSkill(ids) : gacha.GachaUnit(ids);
                ADD_FAILURE() << "the draw was not refused";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "[GachaSystem] " + name + " 등급 데이터가 없습니다.");
            }
            EXPECT_EQ(ids, std::vector<int>(5, -1)) << "the list is left as it was";
            EXPECT_TRUE(random.IntBounds().empty());
            continue;
        }
        // The scripted generator ended with the refused branch, so this draw uses the shared one.
        skills ? gacha.GachaSkill(ids) : gacha.GachaUnit(ids);
        for (int id : ids) {
            const ERarityType rarity = skills ? RarityOf<SkillTable>(id) : RarityOf<UnitTable>(id);
            EXPECT_NE(rarity, ERarityType::None);
            // Only the kind whose table was cut is checked for the removed rarity. For the other
            // kind this compares with None and repeats the line above.
            EXPECT_NE(rarity, skills == c.Skills ? c.Removed : ERarityType::None);
        }
    }
    // A refused draw raises no event, so the total is one for each kind that can be drawn:
    // NoRareSkill gives 0 + 1, NoLegendarySkillAtLevelOne gives 1 + 1.
    EXPECT_EQ(events, static_cast<int>(c.SkillDrawable) + static_cast<int>(c.UnitDrawable));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GachaPools,
    ::testing::Values(PoolCase{"NoRareSkill", true, ERarityType::Rare, 1, 1, false, true},
                      PoolCase{"NoLegendarySkillAtLevelOne", true, ERarityType::Legendary, 1, 1, true, true},
                      PoolCase{"NoLegendarySkillAtLevelTwo", true, ERarityType::Legendary, 2, 1, false, true},
                      PoolCase{"NoUncommonUnit", false, ERarityType::Uncommon, 1, 1, true, false}),
    [](const ::testing::TestParamInfo<PoolCase>& info) { return std::string(info.param.Name); });

TEST_F(Gacha, ALevelWithoutDrawWeightsIsRefusedWithAClearMessage) {
    // The skill dungeon stands at the level whose weights are removed below, while the unit
    // dungeon at level 1 keeps its row.
    Seed(2, 1);
    const std::string weights = "TableDatas/GachaWeight_SkillUnitTable";
    GachaSystem& gacha =
        Start({{weights, World::Filtered(weights, [](const Json& row) { return row["Id"] != 2; })}});
    // The question is answered with false and no exception; only the draw itself throws, with a
    // message that names the level.
    EXPECT_FALSE(gacha.CanGachaSkill());
    EXPECT_TRUE(gacha.CanGachaUnit());
    std::vector<int> ids(2, -1);
    try {
        gacha.GachaSkill(ids);
        ADD_FAILURE() << "the draw was not refused";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "[GachaSystem] there are no draw weights for dungeon level 2");
    }
    EXPECT_EQ(ids, std::vector<int>(2, -1));
}

TEST_F(Gacha, DrawBadgesNeedFiftyStonesAndTheirUnlocks) {
    Start();
    auto& tree = SystemRegistry::Get<ReddotSystem>().Tree();
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    auto& unlocks = SystemRegistry::Get<UnlockSystem>();
    const std::string skill = GachaSystem::SkillDrawRedDotPath;
    const std::string unit = GachaSystem::UnitDrawRedDotPath;
    EXPECT_EQ(skill, "Root/Loadout/Skill/Draw");
    EXPECT_EQ(unit, "Root/Loadout/Unit/Draw");
    ASSERT_TRUE(tree.IsRegistered(skill));
    ASSERT_TRUE(tree.IsRegistered(unit));
    ASSERT_FALSE(unlocks.IsUnlocked(EUnlockType::NavigationUpgradeShow));
    ASSERT_FALSE(unlocks.IsUnlocked(EUnlockType::UpgradeUnitOpen));

    // The two kinds fail for different reasons after the first unlock: skills are one stone short
    // at 49 of 50, while units have their 50 but lack the second unlock.
    wallet.Add(ECurrencyType::SkillStone, GachaSystem::DrawCost - 1);
    wallet.Add(ECurrencyType::UnitStone, GachaSystem::DrawCost);
    unlocks.Unlock(EUnlockType::NavigationUpgradeShow);
    EXPECT_EQ(tree.GetValue(skill), 0) << "49 stones";
    EXPECT_EQ(tree.GetValue(unit), 0) << "the unit draw also needs UpgradeUnitOpen";
    // The fiftieth stone lights the badge at once, so it follows the wallet as well as the
    // unlocks.
    wallet.Add(ECurrencyType::SkillStone, 1);
    EXPECT_EQ(tree.GetValue(skill), 1);
    unlocks.Unlock(EUnlockType::UpgradeUnitOpen);
    EXPECT_EQ(tree.GetValue(unit), 1);
    // Spending all 50 unit stones puts out the unit badge only, since the skill draw counts its
    // own stones.
    ASSERT_TRUE(wallet.TrySpend(ECurrencyType::UnitStone, GachaSystem::DrawCost));
    EXPECT_EQ(tree.GetValue(unit), 0);
    EXPECT_EQ(tree.GetValue(skill), 1);
    // The 50 skill stones are still held, so the badge must go out because of the lock alone.
    unlocks.Lock(EUnlockType::NavigationUpgradeShow);
    EXPECT_EQ(tree.GetValue(skill), 0);
}
