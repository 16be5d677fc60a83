/*
 * Pins how the random helpers turn raw draws into results. Most tests install a ScriptedRandom,
 * which feeds chosen unit and integer draws to RandomUtil and throws when the script runs out, so
 * the number of draws is checked along with the values. Two tests seed the default generator
 * instead, one for its range and one for its repeatability. The scripted source must be alive
 * while the helper is called, and its destructor reseeds the shared generator for the next test.
 */
#include "Common/Utils/RandomUtil.hpp"
#include "ScriptedRandom.hpp"
#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using Brimhold::RandomUtil;
using BrimholdTest::ScriptedRandom;

TEST(RandomUtil, ChanceTestAtBothEndsOfTheUnitDraw) {
    struct Case {
        float prob;
        float u;
        bool expected;
    };
    // The chance succeeds when the draw is at most the probability: 0.3 passes against 0.3 and
    // 0.31 does not. Since a draw can be exactly 0 or 1, probability 0 still succeeds on 0 and
    // 0.999 still fails on 1. Probabilities outside the unit range need no special handling: 2
    // passes the highest draw and -0.1 fails the lowest.
    for (const Case c : {Case{0.0f, 0.0f, true}, Case{0.0f, 0.000001f, false}, Case{1.0f, 1.0f, true},
                         Case{0.999f, 1.0f, false}, Case{2.0f, 1.0f, true}, Case{-0.1f, 0.0f, false},
                         Case{0.3f, 0.3f, true}, Case{0.3f, 0.31f, false}}) {
        ScriptedRandom random;
        random.Unit(c.u);
        EXPECT_EQ(RandomUtil::GetResult(c.prob), c.expected) << "prob " << c.prob << " u " << c.u;
    }
}

TEST(RandomUtil, FloatValueSpansBothEnds) {
    ScriptedRandom random;
    // The draw is scaled linearly, so 0.25 over [2, 6] gives 2 + 0.25 x 4 = 3, and a draw of 1
    // reaches the upper end itself.
    random.Unit(0.0f).Unit(1.0f).Unit(0.25f);
    EXPECT_EQ(RandomUtil::GetValue(2.0f, 6.0f), 2.0f);
    EXPECT_EQ(RandomUtil::GetValue(2.0f, 6.0f), 6.0f);
    EXPECT_EQ(RandomUtil::GetValue(2.0f, 6.0f), 3.0f);
}

TEST(RandomUtil, IntegerValueAsksForAnInclusiveRangeWithoutOverflow) {
    ScriptedRandom random;
    random.Int(INT_MAX).Int(INT_MIN).Int(3).Int(5);
    EXPECT_EQ(RandomUtil::GetValue(INT_MIN, INT_MAX), INT_MAX);
    EXPECT_EQ(RandomUtil::GetValue(INT_MIN, INT_MIN), INT_MIN);
    EXPECT_EQ(RandomUtil::GetValue(3, 3), 3);
    EXPECT_EQ(RandomUtil::GetValue(5, 3), 5);
    // The source takes an exclusive upper bound, so the helper passes max + 1. That sum is made in
    // 64 bits because INT_MAX + 1 does not fit in an int. Reversed ends are not swapped: (5, 3) is
    // passed on as 5 and 4.
    const std::vector<std::pair<std::int64_t, std::int64_t>> expected = {
        {INT_MIN, static_cast<std::int64_t>(INT_MAX) + 1},
        {INT_MIN, static_cast<std::int64_t>(INT_MIN) + 1},
        {3, 4},
        {5, 4}};
    EXPECT_EQ(random.IntBounds(), expected);
}

TEST(RandomUtil, DefaultGeneratorReachesBothIntegerEnds) {
    RandomUtil::SetSeed(7);
    std::set<int> top, bottom, small;
    // With two possible values, 400 draws leave practically no chance of missing one, and the
    // fixed seed keeps the outcome the same from run to run.
    for (int i = 0; i < 400; ++i) {
        top.insert(RandomUtil::GetValue(INT_MAX - 1, INT_MAX));
        bottom.insert(RandomUtil::GetValue(INT_MIN, INT_MIN + 1));
        small.insert(RandomUtil::GetValue(0, 1));
    }
    EXPECT_EQ(top, (std::set<int>{INT_MAX - 1, INT_MAX}));
    EXPECT_EQ(bottom, (std::set<int>{INT_MIN, INT_MIN + 1}));
    EXPECT_EQ(small, (std::set<int>{0, 1}));
    EXPECT_EQ(RandomUtil::GetValue(INT_MAX, INT_MAX), INT_MAX);
    for (int i = 0; i < 1000; ++i) {
        const float u = RandomUtil::DrawUnit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST(RandomUtil, SameSeedSameSequence) {
    std::vector<int> first, second;
    RandomUtil::SetSeed(99);
    for (int i = 0; i < 20; ++i) first.push_back(RandomUtil::GetValue(0, 1000000));
    // Seeding again must restart the sequence, even though 20 draws have already moved the
    // generator on.
    RandomUtil::SetSeed(99);
    for (int i = 0; i < 20; ++i) second.push_back(RandomUtil::GetValue(0, 1000000));
    EXPECT_EQ(first, second);
}

TEST(RandomUtil, TriangularDrawFollowsItsTwoBranches) {
    // Below the split the result is a + sqrt(u(b - a)(m - a)), above it b - sqrt((1 - u)(b - a)(b
    // - m)). For [1, 5] with mode 3, u = 0.125 gives 1 + sqrt(0.125 x 4 x 2) = 2 and u = 0.875
    // gives 5 - 1 = 4. The latter case passes the ends as 5 and 1, so they have to be put in order
    // first.
    struct Case {
        float a, b, m, u, expected;
    };
    // Mode 3 in [1, 5]: the split is at u = 0.5.
    for (const Case c : {Case{1, 5, 3, 0.0f, 1.0f}, Case{1, 5, 3, 1.0f, 5.0f}, Case{1, 5, 3, 0.5f, 3.0f},
                         Case{1, 5, 3, 0.125f, 2.0f}, Case{5, 1, 3, 0.875f, 4.0f},
                         // A mode outside the range is clamped to its end.
                         Case{0, 4, 9, 0.25f, 2.0f}, Case{0, 4, -9, 0.75f, 2.0f}}) {
        ScriptedRandom random;
        random.Unit(c.u);
        EXPECT_FLOAT_EQ(RandomUtil::GetTriangularDistribution(c.a, c.b, c.m), c.expected)
            << c.a << " " << c.b << " " << c.m << " u " << c.u;
    }
}

TEST(RandomUtil, TriangularDrawOfAnEmptyRangeDrawsNothing) {
    ScriptedRandom random; // no script: any draw throws
    EXPECT_EQ(RandomUtil::GetTriangularDistribution(4.0f, 4.0f, 9.0f), 4.0f);
    // These two floats differ, yet the range counts as empty, so the test for emptiness has a
    // tolerance and is not plain equality. The lower end is returned and the mode is ignored.
    EXPECT_EQ(RandomUtil::GetTriangularDistribution(1000000.0f, 1000000.5f, 0.0f), 1000000.0f);
    EXPECT_EQ(RandomUtil::GetTriangularDistribution(7, 7, 7), 7);
}

TEST(RandomUtil, IntegerTriangularRoundsHalvesToEven) {
    // The first four cases land on 2.5, 3.5, -2.5 and -3.5, which go to 2, 4, -2 and -4. Rounding
    // halves up would give 3 for the first. The last two, 2.6 and 2.4, show ordinary rounding
    // around the half.
    struct Case {
        int a, b, m;
        float u;
        int expected;
    };
    // With m = b and a unit range the draw is a + sqrt(u): u = 0.25 lands exactly on a half.
    for (const Case c : {Case{2, 3, 3, 0.25f, 2}, Case{3, 4, 4, 0.25f, 4}, Case{-3, -2, -2, 0.25f, -2},
                         Case{-4, -3, -3, 0.25f, -4}, Case{2, 3, 3, 0.36f, 3}, Case{2, 3, 3, 0.16f, 2}}) {
        ScriptedRandom random;
        random.Unit(c.u);
        EXPECT_EQ(RandomUtil::GetTriangularDistribution(c.a, c.b, c.m), c.expected)
            << c.a << " " << c.b << " u " << c.u;
    }
}

TEST(RandomUtil, IntegerTriangularStaysInRangeAtTheInt32Ends) {
    // A 32-bit float cannot hold INT_MAX and rounds it to 2^31, which no int can hold. A result
    // that wrapped around would land at the opposite end of the int range, so each check looks at
    // the inner end of its range.
    for (float u : {0.0f, 0.5f, 1.0f}) {
        ScriptedRandom random;
        random.Unit(u).Unit(u);
        const int high = RandomUtil::GetTriangularDistribution(INT_MAX - 100, INT_MAX, INT_MAX);
        EXPECT_GE(high, INT_MAX - 100);
        const int low = RandomUtil::GetTriangularDistribution(INT_MIN, INT_MIN + 100, INT_MIN);
        EXPECT_LE(low, INT_MIN + 100);
    }
}

TEST(RandomUtil, RandomInListPicksByTheIntegerDraw) {
    const std::vector<std::string> pool = {"a", "b", "c"};
    ScriptedRandom random;
    random.Int(2).Int(0);
    EXPECT_EQ(RandomUtil::GetRandomInList(pool), "c");
    EXPECT_EQ(RandomUtil::GetRandomInList(pool), "a");
    // The index is drawn from 0 up to but not including the list size, so three entries ask for
    // the bounds 0 and 3.
    EXPECT_EQ(random.IntBounds()[0], (std::pair<std::int64_t, std::int64_t>{0, 3}));
}

TEST(RandomUtil, RandomInEmptyListIsAClearError) {
    ScriptedRandom random;
    const std::vector<int> empty;
    try {
        RandomUtil::GetRandomInList(empty);
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("empty"), std::string::npos);
    }
    // The scripted source records the bounds before it throws, so an empty record proves that the
    // list was rejected before any integer draw.
    EXPECT_TRUE(random.IntBounds().empty());
}
