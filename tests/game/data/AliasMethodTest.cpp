/*
 * Builds alias tables from small weightings and compares the columns with hand-worked values, then
 * samples them with scripted draws, and last compares a long seeded run with the weights. A table
 * keeps three parallel arrays: the key, the probability of keeping it, and the index of the column
 * to use otherwise. Sample takes no generator argument, so the exact cases create a ScriptedRandom
 * first and give it a column and a unit value u before sampling.
 */
#include "Common/Utils/AliasMethod.hpp"
#include "Common/Enums/ERarityType.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "ScriptedRandom.hpp"
#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <string>

using Brimhold::AliasMethod;
using Brimhold::Enums::ERarityType;
using Weights = std::vector<std::pair<std::string, std::int32_t>>;

TEST(AliasMethod, BuildsTheColumnsOfASmallWeightingByHand) {
    // n = 3, total 4: scaled 0.75, 0.75, 1.5. A and B each lean on C; C ends at exactly 1.
    AliasMethod::AliasTable<std::string> table;
    ASSERT_TRUE(AliasMethod::TryBuild(Weights{{"A", 1}, {"B", 1}, {"C", 2}}, table));
    ASSERT_TRUE(table.IsValid());
    EXPECT_EQ(table.Keys, (std::vector<std::string>{"A", "B", "C"}));
    // A and B each borrow 1 - 0.75 = 0.25 from C, so C ends at 1.5 - 0.25 - 0.25 = 1. Exact
    // comparison works because quarters have exact float values.
    EXPECT_EQ(table.Probabilities, (std::vector<float>{0.75f, 0.75f, 1.0f}));
    EXPECT_EQ(table.Aliases, (std::vector<std::int32_t>{2, 2, 2}));
}

TEST(AliasMethod, PairsColumnsInFirstInFirstOutOrder) {
    struct Case {
        Weights weights;
        std::vector<float> probabilities;
        std::vector<std::int32_t> aliases;
    };
    // First case, scaled by 4/8: 0.5, 1.5, 1.5, 0.5. A takes 0.5 from B, which drops to 1, and D
    // then takes its half from C, not from B again. Second case, scaled by 3/4: 1.5, 1.5, 0. C
    // takes a whole 1 from A, leaving A at 0.5, and A then leans on B.
    const Case cases[] = {
        // Two large columns: the first small one pairs with the first large one.
        {{{"A", 1}, {"B", 3}, {"C", 3}, {"D", 1}}, {0.5f, 1, 1, 0.5f}, {1, 1, 2, 2}},
        // A large column that falls below 1 joins the back of the small queue.
        {{{"A", 2}, {"B", 2}, {"C", 0}}, {0.5f, 1, 0}, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        const auto table = AliasMethod::Build(c.weights);
        EXPECT_EQ(table.Probabilities, c.probabilities);
        EXPECT_EQ(table.Aliases, c.aliases);
    }
}

TEST(AliasMethod, ZeroAndNegativeWeightsNeverSample) {
    // A negative weight counts as 0. With -7 the total is still 5, so B scales to 2, gives 1 to
    // A's empty column and keeps 1.
    for (const auto& weights : {Weights{{"A", 0}, {"B", 5}}, Weights{{"A", -7}, {"B", 5}}}) {
        const auto table = AliasMethod::Build(weights);
        ASSERT_TRUE(table.IsValid());
        EXPECT_EQ(table.Probabilities[0], 0.0f);
        EXPECT_EQ(table.Aliases[0], 1);
        // Every column with every extreme of u still gives B.
        for (std::int64_t column : {0, 1}) {
            // At u = 0 a probability of 0 must already lose, so the comparison is strict. At u = 1
            // column 1 falls to its alias, which has to be B itself.
            for (float u : {0.0f, 0.5f, 1.0f}) {
                BrimholdTest::ScriptedRandom random;
                random.Int(column).Unit(u);
                EXPECT_EQ(AliasMethod::Sample(table), "B") << "column " << column << " u " << u;
            }
        }
    }
}

TEST(AliasMethod, SampleKeepsTheColumnBelowItsProbabilityElseTakesTheAlias) {
    const auto table = AliasMethod::Build(Weights{{"A", 1}, {"B", 1}, {"C", 2}});
    struct Case {
        std::int64_t column;
        float u;
        const char* expected;
    };
    for (const Case c : {Case{0, 0.74f, "A"}, Case{0, 0.75f, "C"}, Case{1, 0.0f, "B"}, Case{1, 0.9f, "C"},
                         Case{2, 0.999f, "C"}, Case{2, 1.0f, "C"}}) {
        BrimholdTest::ScriptedRandom random;
        random.Int(c.column).Unit(c.u);
        EXPECT_EQ(AliasMethod::Sample(table), c.expected) << "column " << c.column << " u " << c.u;
        ASSERT_EQ(random.IntBounds().size(), 1u);
        // Sampling makes one integer draw, bounded by 0 and the column count 3, not by the last
        // index 2.
        EXPECT_EQ(random.IntBounds()[0], (std::pair<std::int64_t, std::int64_t>{0, 3}));
    }
}

TEST(AliasMethod, SingleKeyAlwaysSamplesItself) {
    const auto table = AliasMethod::Build(Weights{{"only", 3}});
    for (float u : {0.0f, 0.5f, 1.0f}) {
        BrimholdTest::ScriptedRandom random;
        random.Int(0).Unit(u);
        EXPECT_EQ(AliasMethod::Sample(table), "only");
    }
}

TEST(AliasMethod, RefusesWeightingsWithNothingToDraw) {
    for (const auto& weights :
         {Weights{}, Weights{{"A", 0}}, Weights{{"A", 0}, {"B", 0}}, Weights{{"A", -1}, {"B", -5}}}) {
        AliasMethod::AliasTable<std::string> table;
        // The leftover key shows that a refused build also empties the table it was given.
        table.Keys = {"stale"};
        EXPECT_FALSE(AliasMethod::TryBuild(weights, table));
        EXPECT_FALSE(table.IsValid());
        EXPECT_EQ(table.Count(), 0u);
        EXPECT_FALSE(AliasMethod::Build(weights).IsValid());
    }
    // An invalid table draws nothing from the generator and gives the default key.
    BrimholdTest::ScriptedRandom random;
    EXPECT_EQ(AliasMethod::Sample(AliasMethod::AliasTable<ERarityType>{}), ERarityType::Common);
    // Two keys but one probability: the arrays must have equal lengths before any column is read.
    // The result 0 is a default int and not one of the keys.
    AliasMethod::AliasTable<int> ragged;
    ragged.Keys = {1, 2};
    ragged.Probabilities = {1.0f};
    ragged.Aliases = {0, 1};
    EXPECT_FALSE(ragged.IsValid());
    EXPECT_EQ(AliasMethod::Sample(ragged), 0);
}

TEST(AliasMethod, HugeWeightsDoNotOverflowTheTotal) {
    // The total is 3 * 2147483647 = 6442450941, beyond 32 bits, so it has to be summed in a wider
    // type.
    const auto table = AliasMethod::Build(Weights{{"A", INT_MAX}, {"B", INT_MAX}, {"C", INT_MAX}});
    ASSERT_TRUE(table.IsValid());
    for (float p : table.Probabilities) EXPECT_FLOAT_EQ(p, 1.0f);
}

TEST(AliasMethod, LargeRunMatchesTheWeights) {
    Brimhold::RandomUtil::SetSeed(2024);
    const std::vector<std::pair<ERarityType, std::int32_t>> weights = {{ERarityType::Common, 50},
                                                                       {ERarityType::Uncommon, 0},
                                                                       {ERarityType::Rare, 30},
                                                                       {ERarityType::Epic, 15},
                                                                       {ERarityType::Legendary, 5}};
    const auto table = AliasMethod::Build(weights);
    // With this many draws the standard deviation of a share is at most about 0.0011, so the
    // tolerance of 0.006 leaves more than five deviations.
    constexpr int kDraws = 200000;
    std::map<ERarityType, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[AliasMethod::Sample(table)];
    // Must come before the loop below, where counts[key] inserts a zero entry for Uncommon.
    EXPECT_EQ(counts.count(ERarityType::Uncommon), 0u);
    for (const auto& [key, weight] : weights)
        EXPECT_NEAR(static_cast<double>(counts[key]) / kDraws, weight / 100.0, 0.006)
            << Brimhold::Enums::ToString(key);
}
