/*
 * Checks how a stat value is rolled for an item, how it is turned into the number shown to the
 * player, and how two stats compare. Rolls combine a table row, the item level and one random
 * draw, and the relative rule also reads what the hero wears in that slot. The fixture edits the
 * stat rows before any system loads them, so the expected values can be worked out by hand.
 * Display values then apply the rarity factor and rounding, and the comparison against another
 * item works on those shown values.
 */
#include "Common/Utils/StatUtil.hpp"
#include "Core/Table/Data/EquipmentStatData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/EquipmentStatTable.hpp"
#include "ForgeWorld.hpp"
#include "game/data/ScriptedRandom.hpp"
#include <limits>

using namespace Brimhold;
using Brimhold::Enums::EEquipmentSlotType;
using Brimhold::Enums::EModifierType;
using Brimhold::Enums::ERarityType;
using Brimhold::Enums::EStatType;
using ForgeTests::Json;

namespace {

// Stat rows pinned for the growth rules: AttackDamage (0) rolls relative to the worn item,
// AttackRange (2) grows exponentially, CritDamage (4) overflows, MultiAttackCount (12) has an
// unknown rule; Health (15) keeps its shipped linear rule.
class StatRolls : public ForgeTests::World {
protected:
    StatRolls() {
        assets.EditRow("EquipmentStatTable", 0, [](Json& row) {
            row["GrowthType"] = 1;
            row["RandomMin"] = 0.5;
            row["RandomMax"] = 1.0;
        });
        assets.EditRow("EquipmentStatTable", 2, [](Json& row) {
            row["GrowthType"] = 2;
            row["BaseValue"] = 2.0;
            row["LevelValue"] = 3.0;
            row["RandomMin"] = 0.5;
            row["RandomMax"] = 1.5;
        });
        // At level 3 this rule gives 1e30 x (1e10)^2 = 1e50, far beyond the largest float of about
        // 3.4e38.
        assets.EditRow("EquipmentStatTable", 4, [](Json& row) {
            row["GrowthType"] = 2;
            row["BaseValue"] = 1e30;
            row["LevelValue"] = 1e10;
        });
        assets.EditRow("EquipmentStatTable", 12, [](Json& row) { row["GrowthType"] = 5; });
    }

    // The row stays owned by the table system and has to exist, since the result of GetData is
    // dereferenced directly.
    static const EquipmentStatData& Row(int id) {
        return *SystemRegistry::Get<TableSystem>().GetTable<EquipmentStatTable>()->GetData(id);
    }

    // The scripted source holds a single draw: a second one would throw, and a missing one leaves
    // the script unfinished. A rule that draws nothing can't be tested through this helper.
    static float Roll(int row, int level, EEquipmentSlotType slot, float r) {
        BrimholdTest::ScriptedRandom random;
        random.Unit(r);
        const float value = StatUtil::GetValue(Row(row), level, slot);
        EXPECT_TRUE(random.Exhausted()) << "one draw per roll";
        return value;
    }
};

// Percent comes before the modifier here, the reverse of the StatEntry constructor, because more
// of the tests set it.
StatEntry Stat(EStatType type, float value, bool percent = false, EModifierType mod = EModifierType::Add) {
    return StatEntry(type, value, mod, percent);
}

} // namespace

TEST_F(StatRolls, LinearAndExponentialRulesScaleWithTheItemLevel) {
    // Health: 30 x (1 + 0.15 x level) x (0.85 .. 1.15)
    EXPECT_NEAR(Roll(15, 2, EEquipmentSlotType::Helmet, 0.0f), 33.15f, 1e-4f);
    // At level 2 the base is 30 x 1.3 = 39, so the draws 0 and 1 give 39 x 0.85 = 33.15 and 39 x
    // 1.15 = 44.85.
    EXPECT_NEAR(Roll(15, 2, EEquipmentSlotType::Helmet, 1.0f), 44.85f, 1e-4f);
    // 2 x 3^(level - 1) x (0.5 .. 1.5)
    EXPECT_FLOAT_EQ(Roll(2, 3, EEquipmentSlotType::Weapon, 0.5f), 18.0f);
    // The exponent is level - 1, so level 1 is the plain base value: 2 x 1 x 1.5 = 3. At level 3
    // it is 2 x 9 x 1 = 18.
    EXPECT_FLOAT_EQ(Roll(2, 1, EEquipmentSlotType::Weapon, 1.0f), 3.0f);
}

TEST_F(StatRolls, AnOverflowingRuleStillGivesAFiniteValueAndAnUnknownRuleGivesZeroWithoutADraw) {
    // The result is capped at the largest float, so no infinity gets into an item's stats or its
    // save.
    EXPECT_EQ(Roll(4, 3, EEquipmentSlotType::Weapon, 0.5f), std::numeric_limits<float>::max());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "non-finite"));

    BrimholdTest::ScriptedRandom none; // any draw would throw
    EXPECT_EQ(StatUtil::GetValue(Row(12), 3, EEquipmentSlotType::Weapon), 0.0f);
}

// The fresh save wears the starting weapon (AttackDamage 10); the helmet slot is empty, so a
// relative roll there starts from the hero's base attack (10) plus the item level.
TEST_F(StatRolls, TheRelativeRuleRollsAroundWhatTheSlotAlreadyWears) {
    Loadout();
    struct Case {
        EEquipmentSlotType slot;
        int level;
        float r;
        float expected;
    };
    // s is the value the roll starts from. The low end is RandomMin x s x a factor that grows with
    // the level: 0.5 at level 4, 0 at level 2 and negative at level 1. The high end is RandomMax x
    // s x (1 + 0.05 / level), for example 1.025 x 12 = 12.3 at level 2. Level 0 borrows the
    // factors of level 1, but its start value still adds the real level: 10 + 0.
    const Case cases[] = {
        {EEquipmentSlotType::Weapon, 4, 0.0f, 0.5f * 0.5f * 10.0f}, // s = the worn 10
        {EEquipmentSlotType::Weapon, 4, 1.0f, 1.0f * 1.0125f * 10.0f},
        {EEquipmentSlotType::Helmet, 4, 0.0f, 0.5f * 0.5f * 14.0f}, // s = 10 + 4
        {EEquipmentSlotType::Helmet, 4, 1.0f, 1.0125f * 14.0f},
        {EEquipmentSlotType::Helmet, 1, 0.0f, 0.01f}, // lo below 0 becomes 0.01
        {EEquipmentSlotType::Helmet, 1, 1.0f, 1.05f * 11.0f},
        {EEquipmentSlotType::Helmet, 2, 0.0f, 0.0f}, // lo exactly 0 stays 0
        {EEquipmentSlotType::Helmet, 2, 1.0f, 1.025f * 12.0f},
        {EEquipmentSlotType::Helmet, 0, 0.0f, 0.01f}, // level 0 rolls like level 1
        {EEquipmentSlotType::Helmet, 0, 1.0f, 1.05f * 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(static_cast<int>(c.slot)) + " level " +
                     std::to_string(c.level) + " r " + std::to_string(c.r));
        EXPECT_NEAR(Roll(0, c.level, c.slot, c.r), c.expected, 1e-4f);
    }
}

TEST_F(StatRolls, AWornStatOfZeroOrLessFallsBackToTheHeroBase) {
    Loadout();
    for (float worn : {0.0f, -2.0f}) {
        const int id = Inventory().Add(10000, 1, {Stat(EStatType::AttackDamage, worn)});
        Loadout().Equip(id);
        // The lookup reports the worn value as it is, even when negative. Falling back is up to
        // the roll, which then starts from 10 + 4 = 14 and gives 0.25 x 14 = 3.5 at its low end.
        EXPECT_EQ(StatUtil::GetSameSlotSameStatValue(EEquipmentSlotType::Weapon, EStatType::AttackDamage,
                                                     EModifierType::Add),
                  worn);
        EXPECT_NEAR(Roll(0, 4, EEquipmentSlotType::Weapon, 0.0f), 0.5f * 0.5f * 14.0f, 1e-4f)
            << "worn " << worn;
    }
    // The weapon from the last round still has its attack of -2 as an Add stat. A lookup that
    // finds no match returns 0, the same answer as for a worn stat of 0.
    EXPECT_EQ(StatUtil::GetSameSlotSameStatValue(EEquipmentSlotType::Weapon, EStatType::AttackDamage,
                                                 EModifierType::Multiple),
              0.0f)
        << "another modifier kind is another stat";
    EXPECT_EQ(StatUtil::GetSameSlotSameStatValue(EEquipmentSlotType::Ring, EStatType::AttackDamage,
                                                 EModifierType::Add),
              0.0f);
}

TEST_F(StatRolls, DisplayValuesApplyTheRarityFactorAndNeverShowANonZeroAsZero) {
    struct Case {
        StatEntry stat;
        ERarityType rarity;
        float shown;
    };
    // The value is multiplied by the rarity factor, and by 100 for a percent, then rounded with
    // halves going away from zero, unlike sell prices. A non-zero value that rounds to 0 is shown
    // as 0.01 with its sign: 0.004 as a percent is 0.4, so 0.01. With factor 0 the product itself
    // is 0, so it stays 0.
    const Case cases[] = {
        {Stat(EStatType::AttackDamage, 0.3f), ERarityType::Common, 0.01f},
        {Stat(EStatType::AttackDamage, -0.3f), ERarityType::Common, -0.01f},
        {Stat(EStatType::AttackDamage, 2.5f), ERarityType::Common, 3.0f},
        {Stat(EStatType::AttackDamage, -2.5f), ERarityType::Common, -3.0f},
        {Stat(EStatType::AttackDamage, 0.0f), ERarityType::Common, 0.0f},
        {Stat(EStatType::CritChance, 0.12f, true), ERarityType::Common, 12.0f},
        {Stat(EStatType::CritChance, 0.004f, true), ERarityType::Common, 0.01f},
        {Stat(EStatType::AttackDamage, 1.25f), ERarityType::Rare, 3.0f}, // 2 x 1.25 = 2.5
        {Stat(EStatType::AttackDamage, 5.0f), ERarityType::None, 0.0f},  // no rarity row: factor 0
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(StatUtil::GetDisplayValue(c.stat, c.rarity), c.shown)
            << "value " << c.stat.Value << " rarity " << static_cast<int>(c.rarity);
    EXPECT_FLOAT_EQ(StatUtil::GetRarityValue(ERarityType::Rare), 2.0f);
}

TEST_F(StatRolls, TwoStatsCompareOnlyWhenTheyAreTheSameStatAndKind) {
    const StatEntry one = Stat(EStatType::Armor, 1.0f);
    const StatEntry two = Stat(EStatType::Armor, 2.0f);
    EXPECT_EQ(StatUtil::CompareStat(one, two), -1);
    EXPECT_EQ(StatUtil::CompareStat(two, one), 1);
    EXPECT_EQ(StatUtil::CompareStat(two, two), 0);
    // A result of 0 can therefore mean equal or not comparable, and callers can't tell the two
    // apart.
    EXPECT_EQ(StatUtil::CompareStat(one, Stat(EStatType::Health, 2.0f)), 0);
    EXPECT_EQ(StatUtil::CompareStat(one, Stat(EStatType::Armor, 2.0f, false, EModifierType::Multiple)), 0);
}

TEST_F(StatRolls, AgainstAnotherItemTheShownValuesOfTheFirstSameStatCompare) {
    auto& inventory = Inventory();
    // The item is only added and not equipped, because the comparison uses the item it is given
    // and not the one being worn.
    const auto other = inventory.Get(
        inventory.Add(10000, 1, {Stat(EStatType::AttackDamage, 2.4f), Stat(EStatType::AttackDamage, 9.0f)}));
    ASSERT_TRUE(other);
    EXPECT_EQ(StatUtil::CompareStat(Stat(EStatType::AttackDamage, 2.2f), ERarityType::Common, other.get()), 0)
        << "both show 2; the later 9 is not looked at";
    EXPECT_EQ(StatUtil::CompareStat(Stat(EStatType::AttackDamage, 3.0f), ERarityType::Common, other.get()),
              1);
    EXPECT_EQ(StatUtil::CompareStat(Stat(EStatType::AttackDamage, 1.0f), ERarityType::Common, other.get()),
              -1);
    EXPECT_EQ(StatUtil::CompareStat(Stat(EStatType::AttackDamage, 1.0f), ERarityType::Rare, other.get()), 0)
        << "Rare doubles 1 to the other's 2";

    // The other item has no CritChance, which counts as 0, so the sign of the stat's own value
    // decides the result.
    EXPECT_EQ(
        StatUtil::CompareStat(Stat(EStatType::CritChance, 0.1f, true), ERarityType::Common, other.get()), 1);
    EXPECT_EQ(
        StatUtil::CompareStat(Stat(EStatType::CritChance, 0.0f, true), ERarityType::Common, other.get()), 0);
    EXPECT_EQ(
        StatUtil::CompareStat(Stat(EStatType::CritChance, -0.1f, true), ERarityType::Common, other.get()),
        -1);
    // With no item to compare against the answer is 0, even for a positive stat. That differs from
    // an item that merely lacks the stat.
    EXPECT_EQ(StatUtil::CompareStat(Stat(EStatType::CritChance, 0.1f, true), ERarityType::Common, nullptr),
              0);
}
