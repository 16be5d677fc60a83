/*
 * Raises events whose handlers change the handler list, raise again, throw or clear everything,
 * and compares the recorded calls with the expected order. The handlers write into locals captured
 * by reference, so those locals have to outlive each raise. Two tests open an allocation counter
 * only after the list has been filled and used once, which leaves the repeated work as the only
 * thing counted.
 */
#include "core/Event.hpp"
#include "support/AllocationCounter.hpp"
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::Event;
using Engine::ScopedSubscription;

TEST(Event, ChangesDuringARaiseFollowTheRules) {
    Event<int> event;
    std::vector<std::string> calls;
    // Both tokens exist before the first handler does, because it captures them by reference and
    // reads them only when raised; "later" gets its value after that handler is subscribed.
    Event<int>::Token self = 0, later = 0;
    self = event.Subscribe([&](int) {
        calls.push_back("self");
        event.Unsubscribe(self);  // itself, mid-call
        event.Unsubscribe(later); // one still to come in this raise
        event.Subscribe([&](int) { calls.push_back("added"); });
    });
    later = event.Subscribe([&](int) { calls.push_back("later"); });
    event.Subscribe([&](int) { calls.push_back("last"); });
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "last"}));
    EXPECT_EQ(event.Count(), 2u);
    calls.clear();
    event.Invoke(0);
    // The handler added during the first raise had to wait for this one. There is a single "added"
    // because its creator removed itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "added"}));
}

TEST(Event, NestedRaisesAndAThrowingHandlerLeaveTheListWhole) {
    Event<int> event;
    std::vector<int> seen;
    Event<int>::Token once = 0;
    once = event.Subscribe([&](int depth) {
        seen.push_back(depth);
        // The first handler goes down to depth 2 before the second one runs at all, hence 0, 1, 2.
        // Unwinding then gives 12, 11, 10, and the last of these throws. The same token is
        // unsubscribed at each depth, so repeating that must be harmless.
        if (depth < 2) event.Invoke(depth + 1); // reentrant
        event.Unsubscribe(once);
    });
    event.Subscribe([&](int depth) {
        seen.push_back(10 + depth);
        if (depth == 0) throw std::runtime_error("boom");
    });
    EXPECT_THROW(event.Invoke(0), std::runtime_error);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 12, 11, 10}));
    EXPECT_EQ(event.Count(), 1u);
    seen.clear();
    event.Invoke(5);
    EXPECT_EQ(seen, (std::vector<int>{15}));
}

TEST(Event, RaisingAllocatesNothing) {
    Event<int, const std::string&> event;
    int sum = 0;
    for (int i = 0; i < 8; ++i) event.Subscribe([&sum, i](int v, const std::string&) { sum += v * i; });
    const std::string text = "a text too long for the small-string buffer of any library";
    event.Invoke(1, text); // warm
    TestSupport::AllocationCounter counter;
    for (int i = 0; i < 100; ++i) event.Invoke(1, text);
    EXPECT_EQ(counter.Count(), 0u);
    // The factors 0 to 7 add up to 28, and the warm-up raise makes it 101 rounds.
    EXPECT_EQ(sum, 101 * 28);
}

TEST(Event, AScopedSubscriptionEndsWithItsHandleAndOutlivesItsEvent) {
    int calls = 0;
    ScopedSubscription outer;
    {
        Event<> event;
        {
            ScopedSubscription handle = event.SubscribeScoped([&] { ++calls; });
            event.Invoke();
            ScopedSubscription moved = std::move(handle);
            // A moved-from handle owns nothing, so its destruction must not end the subscription a
            // second time.
            EXPECT_FALSE(handle.Active());
            event.Invoke();
        }
        event.Invoke();
        EXPECT_EQ(calls, 2);
        EXPECT_TRUE(event.Empty());
        outer = event.SubscribeScoped([&] { ++calls; });
    }
    outer.Reset(); // the event is gone: nothing to do, nothing touched
    EXPECT_FALSE(outer.Active());
}

// Clearing outside and inside a raise: every handler goes, the list stays walkable.
TEST(Event, ClearRemovesEveryHandlerOutsideAndDuringARaise) {
    Event<> event;
    int calls = 0;
    for (int i = 0; i < 3; ++i) event.Subscribe([&] { ++calls; });
    event.Clear();
    event.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(event.Empty());

    event.Subscribe([&] { ++calls, event.Clear(); });
    event.Subscribe([&] { ++calls; });
    event.Invoke();
    // The cleared handler is still ahead in the running walk and must be skipped there.
    EXPECT_EQ(calls, 1) << "the second handler was cleared by the first";
    event.Subscribe([&] { ++calls; });
    event.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(event.Count(), 1u);
}

// A pooled object's event is cleared and subscribed again for every reuse: once its list has had
// room for the handlers, that allocates nothing (handlers with small captures live in the list).
TEST(Event, SubscribingAgainAfterAClearAllocatesNothing) {
    Event<> event;
    int calls = 0;
    auto fill = [&] {
        for (int i = 0; i < 3; ++i) event.Subscribe([&calls, i] { calls += i + 1; });
    };
    fill();
    event.Clear();
    TestSupport::AllocationCounter counter;
    for (int round = 0; round < 4; ++round) {
        fill();
        event.Invoke();
        event.Clear();
    }
    EXPECT_EQ(counter.Count(), 0u);
    // Each round adds 1 + 2 + 3 = 6.
    EXPECT_EQ(calls, 4 * 6);
}
