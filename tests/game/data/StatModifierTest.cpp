/*
 * Pins the arithmetic and the lifetime rules of StatModifier. A stat is its base plus the flat
 * additions, clamped at 0, then multiplied by one plus the summed multipliers and clamped at 0
 * again. The base comes from a provider function or a parent modifier, and is 0 when there is
 * neither. Values are worked out when read, so a change anywhere in a chain shows at the next read
 * of its last link.
 */
#include "InGame/Battle/StatModifier.hpp"
#include <gtest/gtest.h>
#include <memory>

using Brimhold::StatModifier;
using Brimhold::Enums::EModifierType;
using Brimhold::Enums::EStatType;

namespace {
StatModifier::BaseProvider Constant(float value) {
    return [value](EStatType) { return value; };
}
} // namespace

TEST(StatModifier, ClampsInnerSumThenOuterProduct) {
    struct Case {
        float base, add, multiple, expected;
    };
    // The inner clamp keeps two negatives from multiplying into a positive stat. The base alone is
    // not clamped: -5 with 8 added and a multiplier of 1 gives 3 x 2 = 6, where clamping the base
    // first would give 16.
    for (const Case c :
         {Case{10, -15, 0.5f, 0}, // base + flat below 0 is clamped before the multiplier
          Case{10, 5, -2, 0},     // a multiplier below 0 is clamped after
          Case{10, 5, 0.5f, 22.5f}, Case{10, 0, 0, 10}, Case{-5, 0, 1, 0}, Case{-5, 8, 1, 6}}) {
        StatModifier modifier(Constant(c.base));
        modifier.Add(EStatType::Armor, EModifierType::Add, c.add);
        modifier.Add(EStatType::Armor, EModifierType::Multiple, c.multiple);
        EXPECT_FLOAT_EQ(modifier.GetStat(EStatType::Armor), c.expected)
            << "base " << c.base << " add " << c.add << " multiple " << c.multiple;
    }
}

TEST(StatModifier, SumsArePerStatAndKind) {
    StatModifier modifier(Constant(2));
    modifier.Add(EStatType::Health, EModifierType::Add, 3);
    modifier.Add(EStatType::Health, EModifierType::Add, 5);
    // Multipliers of one stat are summed and not compounded: two of 0.25 give a factor of 1.5, not
    // 1.25 x 1.25 = 1.5625.
    modifier.Add(EStatType::Health, EModifierType::Multiple, 0.25f);
    modifier.Add(EStatType::Health, EModifierType::Multiple, 0.25f);
    modifier.Add(EStatType::Luck, EModifierType::Multiple, 1);
    EXPECT_FLOAT_EQ(modifier.GetStat(EStatType::Health), 15.0f); // (2 + 8) * 1.5
    EXPECT_FLOAT_EQ(modifier.GetStat(EStatType::Luck), 4.0f);
    EXPECT_FLOAT_EQ(modifier.GetStat(EStatType::Armor), 2.0f);
}

TEST(StatModifier, TakingBackAnAdditionRestoresTheValueAndClearKeepsTheBase) {
    StatModifier modifier(Constant(1.7f));
    modifier.Add(EStatType::CritChance, EModifierType::Add, 0.1f);
    const float before = modifier.GetStat(EStatType::CritChance);
    // Equipping and removing a bonus repeats this pair many times. Rounding errors must not build
    // up, since the comparison below allows a difference of only a few float steps.
    for (int i = 0; i < 1000; ++i) {
        modifier.Add(EStatType::CritChance, EModifierType::Add, 0.3f);
        modifier.Add(EStatType::CritChance, EModifierType::Add, -0.3f);
    }
    EXPECT_FLOAT_EQ(modifier.GetStat(EStatType::CritChance), before);
    modifier.Add(EStatType::CritChance, EModifierType::Multiple, 3);
    // Clearing drops both the flat and the multiplier sums but leaves the base provider in place,
    // so the stat falls back to 1.7 and not to 0.
    modifier.Clear();
    EXPECT_FLOAT_EQ(modifier.GetStat(EStatType::CritChance), 1.7f);
}

TEST(StatModifier, NoBaseReadsZero) {
    StatModifier modifier;
    EXPECT_EQ(modifier.GetStat(EStatType::AttackDamage), 0.0f);
    // Additions still work without a base: (0 + 4) x 1.5 = 6.
    modifier.Add(EStatType::AttackDamage, EModifierType::Add, 4);
    modifier.Add(EStatType::AttackDamage, EModifierType::Multiple, 0.5f);
    EXPECT_FLOAT_EQ(modifier.GetStat(EStatType::AttackDamage), 6.0f);
}

TEST(StatModifier, ChainReadsEveryLinkLive) {
    float configured = 10;
    // Captured by reference so the test can change the root's base later. The variable is declared
    // before the modifiers and so outlives them.
    auto root = std::make_shared<StatModifier>([&configured](EStatType) { return configured; });
    auto middle = std::make_shared<StatModifier>(std::shared_ptr<const StatModifier>(root));
    StatModifier leaf{std::shared_ptr<const StatModifier>(middle)};
    leaf.Add(EStatType::AttackDamage, EModifierType::Multiple, 1);
    EXPECT_FLOAT_EQ(leaf.GetStat(EStatType::AttackDamage), 20.0f);

    middle->Add(EStatType::AttackDamage, EModifierType::Add, 5); // (10 + 5) * 2
    EXPECT_FLOAT_EQ(leaf.GetStat(EStatType::AttackDamage), 30.0f);
    root->Add(EStatType::AttackDamage, EModifierType::Multiple, 1); // ((10 * 2) + 5) * 2
    EXPECT_FLOAT_EQ(leaf.GetStat(EStatType::AttackDamage), 50.0f);
    configured = 0;
    // The root now gives 0 x 2 = 0, the middle link adds 5, and the leaf doubles that to 10.
    EXPECT_FLOAT_EQ(leaf.GetStat(EStatType::AttackDamage), 10.0f);
    // A link's clamp applies before the next link adds: the parent never reads below 0.
    middle->Add(EStatType::AttackDamage, EModifierType::Add, -100);
    leaf.Add(EStatType::AttackDamage, EModifierType::Add, 3);
    // The middle link sums to 0 + 5 - 100 = -95 and reads as 0, so the leaf gives (0 + 3) x 2 = 6.
    // Without the clamp in between, the leaf would end at 0.
    EXPECT_FLOAT_EQ(leaf.GetStat(EStatType::AttackDamage), 6.0f);
}

TEST(StatModifier, ChildKeepsItsParentAlive) {
    auto parent = std::make_shared<StatModifier>(Constant(4));
    StatModifier child{std::shared_ptr<const StatModifier>(parent)};
    parent->Add(EStatType::Health, EModifierType::Add, 1);
    // The child shares ownership, so dropping the last outside pointer leaves the parent and its
    // addition intact: 4 + 1 = 5.
    parent.reset();
    EXPECT_FLOAT_EQ(child.GetStat(EStatType::Health), 5.0f);
}

// Sums and the product are 32-bit floats, rounded at every step; the wider sums a double gives
// would read 1 and 0.50999999 here.
TEST(StatModifier, ArithmeticIsSinglePrecisionAtEveryStep) {
    StatModifier sum;
    for (int i = 0; i < 10; ++i) sum.Add(EStatType::Luck, EModifierType::Add, 0.1f);
    // Compared exactly, because this value is one float step above 1 and EXPECT_FLOAT_EQ would
    // accept 1 as well.
    EXPECT_EQ(sum.GetStat(EStatType::Luck), 1.00000012f);

    StatModifier product(Constant(0.1f));
    product.Add(EStatType::Luck, EModifierType::Add, 0.2f);
    product.Add(EStatType::Luck, EModifierType::Multiple, 0.7f);
    EXPECT_EQ(product.GetStat(EStatType::Luck), 0.51000005f); // (0.1f + 0.2f) * (1 + 0.7f)
}
