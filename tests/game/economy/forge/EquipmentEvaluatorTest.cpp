/*
 * Checks when selling an item calls for a confirmation, based on the combat power given up, and
 * how an item's stats are divided between main stats and special options. Items are built through
 * the real inventory, so the evaluator sees the same views as the game.
 */
#include "Common/Utils/EquipmentEvaluator.hpp"
#include "ForgeWorld.hpp"

using namespace Brimhold;
using Brimhold::Enums::EModifierType;
using Brimhold::Enums::EStatType;

namespace {

class Evaluator : public ForgeTests::World {
protected:
    // A Common weapon (rarity factor 1) with these stats.
    static std::shared_ptr<const RuntimeEquipmentData> Weapon(std::vector<StatEntry> stats) {
        // Each call adds a new item with its own instance id, so weapons with equal stats remain
        // separate items.
        return Inventory().Get(Inventory().Add(10000, 1, stats));
    }
    static StatEntry Attack(float value) {
        return StatEntry(EStatType::AttackDamage, value, EModifierType::Add, false);
    }
};

} // namespace

// Combat power is 4 x attack + 50 here, and either weapon replaces the starting one: an attack
// difference of 0.25 is exactly one point.
TEST_F(Evaluator, SellingAsksForConfirmationFromOnePointOfCombatPowerGivenUp) {
    Loadout();
    const auto base = Weapon({Attack(1.0f)});
    const auto plusOne = Weapon({Attack(1.25f)});
    // The powers are 54 for the base, 55 for plusOne and 4 x 1.2475 + 50 = 54.99 here. The gap of
    // 0.99 stays just under the limit.
    const auto plusAlmostOne = Weapon({Attack(1.2475f)});
    ASSERT_FLOAT_EQ(Loadout().EvaluateCombatPower(*plusOne) - Loadout().EvaluateCombatPower(*base), 1.0f);
    EXPECT_TRUE(EquipmentEvaluator::ShouldConfirmSell(*plusOne, *base));
    EXPECT_FALSE(EquipmentEvaluator::ShouldConfirmSell(*plusAlmostOne, *base));
    // Selling the weaker weapon gives up nothing, as the difference is -1, so no question is
    // asked.
    EXPECT_FALSE(EquipmentEvaluator::ShouldConfirmSell(*base, *plusOne));
}

TEST_F(Evaluator, ScoresSplitAnItemsStatsIntoItsSlotsMainStatsAndTheRest) {
    const auto item = Weapon({Attack(2.5f), StatEntry(EStatType::CritChance, 0.1f, EModifierType::Add, true),
                              StatEntry(EStatType::PhysicalDamage, 0.05f, EModifierType::Add, true)});
    // Attack damage is the weapon's only main stat, so the crit and physical damage entries count
    // as the two special options below.
    ASSERT_EQ(EquipmentEvaluator::GetMainStatTypes(Enums::EEquipmentSlotType::Weapon),
              std::vector<EStatType>{EStatType::AttackDamage});
    EXPECT_FLOAT_EQ(EquipmentEvaluator::GetCoreStatScore(*item), 3.0f) << "weight 1 x shown 3";
    EXPECT_EQ(EquipmentEvaluator::GetSpecialOptionCount(*item), 2);
    // The expected total has one term for each special option.
    EXPECT_FLOAT_EQ(EquipmentEvaluator::GetSpecialOptionValue(*item),
                    0.7f + EquipmentEvaluator::DefaultWeight);
}
