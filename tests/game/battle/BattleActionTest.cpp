/*
 * Checks the callable that carries a battle's deferred work and the scheduler that runs it. Small
 * captures must stay in the object's own buffer, larger ones may take one heap block, and a moved
 * action hands its capture over instead of copying it. The scheduler test then runs the same pair
 * of actions twice, counting allocations only on the second run.
 */
#include "InGame/Battle/BattleAction.hpp"
#include "InGame/Battle/BattleScheduler.hpp"
#include "support/AllocationCounter.hpp"
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Brimhold;

namespace {

TEST(BattleAction, SmallCapturesStayInPlaceLargeOnesStillRun) {
    int calls = 0;
    const std::array<float, 8> values{1, 2, 3, 4, 5, 6, 7, 8}; // 32 bytes with the reference
    TestSupport::AllocationCounter counter;
    BattleAction small([&calls, values] { calls += static_cast<int>(values[7]); });
    EXPECT_EQ(counter.Count(), 0u);
    small();
    EXPECT_EQ(calls, 8);

    std::array<double, 16> big{};
    big[15] = 100.0;
    BattleAction large([&calls, big] { calls += static_cast<int>(big[15]); });
    EXPECT_EQ(counter.Count(), 1u); // too large for the buffer: on the heap
    BattleAction moved = std::move(large);
    // Moving empties the source, so the call below can only reach the capture through the new
    // owner.
    EXPECT_FALSE(large);
    moved();
    // 8 from the small action plus 100 from the large one.
    EXPECT_EQ(calls, 108);
}

TEST(BattleAction, ACapturedOwnerIsReleasedOnceWhetherMovedOrDropped) {
    auto owner = std::make_shared<int>(5);
    {
        BattleAction a([owner] { ++*owner; });
        BattleAction b = std::move(a);
        BattleAction c;
        c = std::move(b);
        // The test's own pointer and the one now inside c: two moves made no copy.
        EXPECT_EQ(owner.use_count(), 2);
        c();
        EXPECT_EQ(*owner, 6);
    }
    EXPECT_EQ(owner.use_count(), 1);
}

TEST(BattleAction, TheSchedulerRunsDueActionsInOrderWithoutAllocatingOnceWarm) {
    BattleScheduler series;
    std::vector<int> order;
    // Room is taken up front so that push_back does not allocate while the counter runs.
    order.reserve(16);
    auto schedule = [&] {
        series.After(0.5f, [&order] { order.push_back(2); });
        series.After(0.25f, [&order] { order.push_back(1); });
    };
    schedule();
    series.Tick(0.5f); // warms the lists
    order.clear();
    TestSupport::AllocationCounter counter;
    schedule();
    series.Tick(0.25f);
    const std::size_t afterFirst = order.size();
    series.Tick(0.25f);
    // Read before the checks, because building the expected vector allocates too.
    const std::size_t allocations = counter.Count();
    EXPECT_EQ(afterFirst, 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(series.Count(), 0u);
    EXPECT_EQ(allocations, 0u);
}

} // namespace
