/*
 * Exercises a map from key to an ordered chain of handlers: Subscribe returns a token, Invoke runs
 * the chain of one key, and Unsubscribe takes the token back. Much of it concerns changes made
 * while a chain is running, when handlers remove themselves or others, add new ones or invoke
 * again. The remaining cases cover stale tokens, exceptions, scoped handles and calls that must
 * not allocate.
 */
#include "Common/Utils/EventDictionaryWrapper.hpp"
#include "Common/Enums/ECurrencyType.hpp"
#include "support/AllocationCounter.hpp"
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using Brimhold::EventDictionaryWrapper;
using Brimhold::Enums::ECurrencyType;
using Events = EventDictionaryWrapper<ECurrencyType, int>;

TEST(EventDictionaryWrapper, CallsHandlersOfTheKeyInSubscriptionOrder) {
    Events events;
    std::vector<std::string> calls;
    events.Subscribe(ECurrencyType::Gold, [&](int v) { calls.push_back("a" + std::to_string(v)); });
    // Subscribed between the two Gold handlers to show that another key neither runs nor disturbs
    // their order.
    events.Subscribe(ECurrencyType::Diamond, [&](int v) { calls.push_back("other" + std::to_string(v)); });
    events.Subscribe(ECurrencyType::Gold, [&](int v) { calls.push_back("b" + std::to_string(v)); });
    events.Invoke(ECurrencyType::Gold, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
    calls.clear();
    events.Invoke(ECurrencyType::ForgeStone, 1); // no chain: nothing
    EXPECT_TRUE(calls.empty());
}

TEST(EventDictionaryWrapper, SameHandlerTwiceIsCalledTwiceAndEachTokenRemovesOne) {
    Events events;
    int calls = 0;
    const Events::Handler handler = [&](int) { ++calls; };
    const auto first = events.Subscribe(ECurrencyType::Gold, handler);
    const auto second = events.Subscribe(ECurrencyType::Gold, handler);
    events.Invoke(ECurrencyType::Gold, 0);
    EXPECT_EQ(calls, 2);
    events.Unsubscribe(second);
    // The same function is still subscribed under the first token, so removal must go by token and
    // not by comparing handlers.
    events.Unsubscribe(second); // stale: nothing more goes
    events.Invoke(ECurrencyType::Gold, 0);
    // Two calls from the first Invoke and one from the second make 3.
    EXPECT_EQ(calls, 3);
    events.Unsubscribe(first);
    EXPECT_FALSE(events.HasKey(ECurrencyType::Gold));
    events.Invoke(ECurrencyType::Gold, 0);
    EXPECT_EQ(calls, 3);
}

TEST(EventDictionaryWrapper, AddedDuringACallRunNextTimeAndRemovedOnesNoMore) {
    Events events;
    std::vector<std::string> calls;
    // Declared before the handler because it captures both by reference; later gets its value
    // after the handler is subscribed but before Invoke reads it.
    Events::Token self, later;
    self = events.Subscribe(ECurrencyType::Gold, [&](int) {
        calls.push_back("self");
        // The handler goes on using its captures after this line, so its function object has to
        // stay alive until it returns, though it is already unsubscribed.
        events.Unsubscribe(self);  // removes itself mid-call
        events.Unsubscribe(later); // and a handler still to come in this call
        events.Subscribe(ECurrencyType::Gold, [&](int) { calls.push_back("added"); });
    });
    later = events.Subscribe(ECurrencyType::Gold, [&](int) { calls.push_back("later"); });
    events.Invoke(ECurrencyType::Gold, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"self"})) << "removed before its turn: not run";
    // Both original handlers are gone; the one left was added during the call and has not run yet.
    EXPECT_EQ(events.HandlerCount(ECurrencyType::Gold), 1u);
    calls.clear();
    events.Invoke(ECurrencyType::Gold, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(EventDictionaryWrapper, AThrowingHandlerStopsTheChainAndReachesTheCaller) {
    Events events;
    int after = 0;
    events.Subscribe(ECurrencyType::Gold, [](int) { throw std::runtime_error("boom"); });
    events.Subscribe(ECurrencyType::Gold, [&](int) { ++after; });
    EXPECT_THROW(events.Invoke(ECurrencyType::Gold, 0), std::runtime_error);
    EXPECT_EQ(after, 0);
}

TEST(EventDictionaryWrapper, EmptyHandlersClearAndStaleTokens) {
    Events events;
    int calls = 0;
    // Calling an empty std::function would throw, so it is refused on subscribing: the token tests
    // false and no key is created.
    EXPECT_FALSE(events.Subscribe(ECurrencyType::Gold, Events::Handler{}));
    EXPECT_FALSE(events.HasKey(ECurrencyType::Gold));

    const auto old = events.Subscribe(ECurrencyType::Gold, [&](int) { ++calls; });
    events.Subscribe(ECurrencyType::Diamond, [&](int) { ++calls; });
    events.Clear(ECurrencyType::Gold);
    events.Invoke(ECurrencyType::Gold, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(events.HandlerCount(ECurrencyType::Diamond), 1u);

    // A token from before Clear never removes a newer subscription of the same key.
    events.Subscribe(ECurrencyType::Gold, [&](int) { ++calls; });
    // The old token must not match the new handler, so identities may not start over after Clear.
    events.Unsubscribe(old);
    events.Invoke(ECurrencyType::Gold, 0);
    EXPECT_EQ(calls, 1);

    events.ClearAll();
    events.Invoke(ECurrencyType::Gold, 0);
    events.Invoke(ECurrencyType::Diamond, 0);
    EXPECT_EQ(calls, 1);
}

TEST(EventDictionaryWrapper, InvokeAllocatesNothingAndScopedHandlesUnsubscribe) {
    Events events;
    int calls = 0;
    {
        auto handle = events.SubscribeScoped(ECurrencyType::Gold, [&](int v) { calls += v; });
        events.Subscribe(ECurrencyType::Gold, [&](int v) { calls += v; });
        // Run once before counting, so that anything set up by a first call stays out of the
        // allocation count.
        events.Invoke(ECurrencyType::Gold, 1);
        TestSupport::AllocationCounter counter;
        for (int i = 0; i < 50; ++i) events.Invoke(ECurrencyType::Gold, 1);
        EXPECT_EQ(counter.Count(), 0u);
    }
    // Two handlers, each adding 1 in 1 + 50 calls: 102.
    EXPECT_EQ(calls, 102);
    // The handle removed its handler at the end of the block. The plain subscription stays,
    // although its token was thrown away.
    EXPECT_EQ(events.HandlerCount(ECurrencyType::Gold), 1u);

    // Removing the last handler of a key mid-call keeps the key until the call ends.
    Events::Token only;
    Events dying;
    only = dying.Subscribe(ECurrencyType::Diamond, [&](int) {
        dying.Unsubscribe(only);
        // HasKey answers by live handlers, so it is already false while the entry is still kept
        // for the running call.
        EXPECT_FALSE(dying.HasKey(ECurrencyType::Diamond));
        // If the removed handler could still run, this would recurse without end.
        dying.Invoke(ECurrencyType::Diamond, 0); // nested: nothing left to run
    });
    dying.Invoke(ECurrencyType::Diamond, 0);
    EXPECT_FALSE(dying.HasKey(ECurrencyType::Diamond));
}
